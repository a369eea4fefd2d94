#pragma once
// The calling thread's last error code, as every failing platform operation leaves it.
// Codes are the system's errno values (2: no such file or program).

namespace platform {

int GetLastError();
void SetLastError(int code);

}  // namespace platform

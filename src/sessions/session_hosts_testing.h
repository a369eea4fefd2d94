#pragma once
namespace sessions {

// For tests only: forgets every host the Remote Desk and SMB actions recorded, so cases start
// from an empty run. The program itself never empties these lists.

void ResetSessionHostsForTesting();

}  // namespace sessions

/*
 * Takes one datagram per call, finds the board's address in it and decodes the whole announcement
 * only when activeDeviceList lacks that address.
 */
#include "discovery/my_async_socket.h"

#include "discovery/announcement.h"
#include "discovery/device_list.h"
#include "platform/last_error.h"
#include "platform/message_box.h"
#include "platform/socket_layer.h"

void CMyAsyncSocket::OnReceive(int /*errorCode: the receive's own result decides*/) {
    std::uint8_t buffer[kAnnouncementBufferSize];  // only the first n bytes are ever read
    std::uint32_t sender = 0;
    const int n = ReceiveFrom(buffer, kAnnouncementBufferSize, sender);
    if (n < 0) {
        if (platform::GetLastError() == platform::kSocketWouldBlock) return;
        platform::ShowMessage("Error occurred");
        Close();
        return;
    }
    if (n == 0) return;
    // The sender arrives in network byte order and is converted before decoding.
    const std::uint32_t address = DecodeAnnouncementAddress(buffer, n, platform::NetworkToHostLong(sender));
    // Without a list the datagram is already consumed and simply dropped.
    if (!activeDeviceList || activeDeviceList->FindDeviceByAddress(address)) return;
    activeDeviceList->AddDevice(DecodeAnnouncement(buffer, n, address));
}

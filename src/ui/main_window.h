#pragma once
// The main window: dialog 102 with the device list, the details panel and the action buttons.
// It binds the controls, sets icon and title, hands the device list to the discovery listener
// and routes every command to its handler. The sessions themselves live in sessions/; the
// list and the listener in discovery/.

#include "discovery/device_list.h"
#include "discovery/listener.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "platform/window_styles.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ui {

class MainWindow : public platform::Dialog {
public:
    // The listener's port is the announcements' port; tests pass a free one.
    explicit MainWindow(std::uint16_t discoveryPort = 4242);
    ~MainWindow() override;

    // The address the IP address control holds; 0 when it holds none.
    std::uint32_t ReadTargetAddress() const;

protected:
    void BindControls() override;
    bool OnInit() override;
    void OnCommand(int id, platform::Notification code) override;
    void OnClose() override;
    bool OnContextMenu(int controlId, platform::ScreenPoint at) override;

private:
    struct MessageMapEntry {
        int id;
        platform::Notification code;
        void (MainWindow::*handler)();
    };
    static const MessageMapEntry kMessageMap[];

    void ShowDeviceDetails();
    void OnClear();
    void OnTelnet();
    void OnFtp();
    void OnSmb();
    void OnSsh();
    void OnSftp();
    void OnRemoteDesk();
    void OnTargetUsername();
    void OnVersion();
    // Ends everything open and the window at once, then runs the clean-ups.
    void OnExit();
    void RunCleanUpsOnceUnwound();
    void OnDeviceDoubleClick();
    void OnCopyIpAddress();
    void OnCopyMacAddress();
    void OnCopyHostName();
    void OnCopyCommand();
    void EnableActionButtons(bool arm64Device);
    void DisableActionButtons();
    void ShowDiscoveryStatus();

    int m_appIcon;  // icon group id: the framework loads the images when it sets them
    std::string m_versionText;
    std::unique_ptr<discovery::Listener> m_listener;
    discovery::DeviceList m_deviceList;
    platform::IpAddressControl* m_ipAddress = nullptr;
    platform::Window* m_deviceInfoEdit = nullptr;
    platform::Window* m_deviceNameEdit = nullptr;
    platform::Window* m_identEdit = nullptr;
    platform::Window* m_macEdit = nullptr;
    platform::Window* m_telnetButton = nullptr;
    platform::Window* m_regSaveButton = nullptr;
    platform::Window* m_ftpButton = nullptr;
    platform::Window* m_smbButton = nullptr;
    platform::Window* m_sshButton = nullptr;
    platform::Window* m_remoteDeskButton = nullptr;
    platform::Window* m_sftpButton = nullptr;
    platform::Window* m_statusLine = nullptr;
    std::uint16_t m_discoveryPort;
    // Handlers of the message map on the stack: an exit asked from a nested loop (a message
    // box, a dialog, a waited start) waits for them to return before it cleans up.
    int m_handlersRunning = 0;
    bool m_cleanUpsPending = false;
};

}  // namespace ui

// The details panel of the main window: showing the selected board, Clear, the target
// address, and which action buttons a board is offered.

#include "ui/device_details.h"

#include "discovery/announcement.h"
#include "discovery/visible_text.h"
#include "ui/record_text.h"
#include "ui/main_window.h"

#include <cstring>

namespace ui {

bool IsArm64Device(const discovery::DeviceRecord& record) {
    // The record's text may fill all 64 bytes without a terminator; never read past them.
    return std::strncmp(record.deviceInfo, "ARM64", sizeof record.deviceInfo) == 0;
}

void MainWindow::ShowDeviceDetails() {
    const discovery::DeviceRecord* record = m_deviceList.SelectedDeviceRecord();
    if (!record) return;
    m_ipAddress->SetAddress(record->ipAddress);
    // Announced texts with their hidden characters made visible, as the list shows the ident.
    m_deviceNameEdit->SetText(discovery::VisibleText(FieldText(record->deviceName)));
    m_deviceInfoEdit->SetText(discovery::VisibleText(FieldText(record->deviceInfo)));
    m_identEdit->SetText(discovery::VisibleText(FieldText(record->ident)));
    m_macEdit->SetText(discovery::FormatMacText(*record));
    // A board without an address leaves the buttons as they were.
    if (record->ipAddress == 0) return;
    EnableActionButtons(IsArm64Device(*record));
}

void MainWindow::OnClear() {
    m_deviceList.ClearDevices();
    m_ipAddress->ClearAddress();
    m_deviceInfoEdit->SetText("");
    m_deviceNameEdit->SetText("");
    m_macEdit->SetText("");
    m_identEdit->SetText("");
    DisableActionButtons();
    ShowDiscoveryStatus();
}

std::uint32_t MainWindow::ReadTargetAddress() const {
    std::uint32_t address = 0;
    m_ipAddress->GetAddress(address);
    return address;
}

void MainWindow::EnableActionButtons(bool arm64Device) {
    // "reg save" is left alone: it is never shown and never enabled.
    m_telnetButton->Enable(!arm64Device);
    m_ftpButton->Enable(!arm64Device);
    m_smbButton->Enable(arm64Device);
    m_sshButton->Enable(arm64Device);
    m_remoteDeskButton->Enable(arm64Device);
    m_sftpButton->Enable(arm64Device);
}

void MainWindow::DisableActionButtons() {
    for (platform::Window* button : {m_telnetButton, m_regSaveButton, m_ftpButton, m_smbButton,
                                     m_sshButton, m_remoteDeskButton, m_sftpButton}) {
        button->Enable(false);
    }
}

}  // namespace ui

// The details panel of the main window: showing the selected board, Clear, the target
// address, and which action buttons a board is offered.

#include "ui/device_details.h"

#include "discovery/announcement.h"
#include "ui/record_text.h"
#include "ui/tarnlight_dlg.h"

#include <cstring>

bool IsArm64Device(const DeviceRecord& record) {
    // The record's text may fill all 64 bytes without a terminator; never read past them.
    return std::strncmp(record.deviceInfo, "ARM64", sizeof record.deviceInfo) == 0;
}

void CTarnlightDlg::ShowDeviceDetails() {
    const DeviceRecord* record = m_deviceList.SelectedDeviceRecord();
    if (!record) return;
    m_ipAddress->SetAddress(record->ipAddress);
    m_deviceNameEdit->SetWindowText(FieldText(record->deviceName));
    m_deviceInfoEdit->SetWindowText(FieldText(record->deviceInfo));
    m_identEdit->SetWindowText(FieldText(record->ident));
    m_macEdit->SetWindowText(FormatMacText(*record));
    // A board without an address leaves the buttons as they were.
    if (record->ipAddress == 0) return;
    EnableActionButtons(IsArm64Device(*record));
}

void CTarnlightDlg::OnClear() {
    m_deviceList.ClearDevices();
    m_ipAddress->ClearAddress();
    m_deviceInfoEdit->SetWindowText("");
    m_deviceNameEdit->SetWindowText("");
    m_macEdit->SetWindowText("");
    m_identEdit->SetWindowText("");
    DisableActionButtons();
    ShowDiscoveryStatus();
}

std::uint32_t CTarnlightDlg::ReadTargetAddress() const {
    std::uint32_t address = 0;
    m_ipAddress->GetAddress(address);
    return address;
}

void CTarnlightDlg::EnableActionButtons(bool arm64Device) {
    // "reg save" is left alone: it is never shown and never enabled.
    m_telnetButton->EnableWindow(!arm64Device);
    m_ftpButton->EnableWindow(!arm64Device);
    m_smbButton->EnableWindow(arm64Device);
    m_sshButton->EnableWindow(arm64Device);
    m_remoteDeskButton->EnableWindow(arm64Device);
    m_sftpButton->EnableWindow(arm64Device);
}

void CTarnlightDlg::DisableActionButtons() {
    for (platform::Window* button : {m_telnetButton, m_regSaveButton, m_ftpButton, m_smbButton,
                                     m_sshButton, m_remoteDeskButton, m_sftpButton}) {
        button->EnableWindow(false);
    }
}

#pragma once
// The line tarnlight-listen prints for a board: columns under a heading for people, or one JSON
// object for scripts. Texts from the network are made safe to print on the way
// (discovery/utf8_text.h).

#include "board_watch.h"

#include "discovery/device_record.h"

#include <string>

// The heading above the columns, with its newline.
std::string ColumnsHeading();
// Address, MAC, host name, info text and device name in columns, with a newline.
std::string ColumnsLine(const discovery::DeviceRecord& record);
// {"address":…,"mac":…,"hostName":…,"info":…,"deviceName":…} and a newline.
std::string JsonLine(const discovery::DeviceRecord& record);
// {"event":"heard"|"back"|"silent","time":…, the keys of JsonLine, "firstHeard":…,
// "lastHeard":…} and a newline.
std::string WatchLine(const WatchReport& report);

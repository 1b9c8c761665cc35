#pragma once
// The settings file that a window with every preference at its default writes, byte for byte.
#include <string>

inline const std::string kDefaultFile =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n"
    "<Ombrelis>\r\n"
    "  <AutoRun>0</AutoRun>\r\n"
    "  <LogEvents>0</LogEvents>\r\n"
    "  <SystemLog>0</SystemLog>\r\n"
    "  <DiskStatus>0</DiskStatus>\r\n"
    "  <Hibernation>0</Hibernation>\r\n"
    "  <TempWarn>0</TempWarn>\r\n"
    "  <Temp>50</Temp>\r\n"
    "  <PopupNotification>0</PopupNotification>\r\n"
    "  <EmailNotification>0</EmailNotification>\r\n"
    "  <EmailAddr/>\r\n"
    "  <PlaySound>0</PlaySound>\r\n"
    "  <SoundPath>alert.wav</SoundPath>\r\n"
    "</Ombrelis>";

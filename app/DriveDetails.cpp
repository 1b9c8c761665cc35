// The "Disk Info" and "SMART Info" pages. The detail view runs the drive's request sequence
// itself, so that it can show the enable answer and the registers of the identify request.
#include "app/DriveDetails.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/DriveStrip.h"
#include "app/Main_Unit.h"
#include "drive/device_io.h"
#include "drive/drive_queries.h"
#include "drive/smart.h"
#include "platform/portable/Conversions.h"
#include "platform/portable/Text.h"

using platform::TListView;

using namespace ombrelis;

namespace app {

TAttrInfo attrInfo(const TAttributeEntry& attribute, const TThresholdEntry& threshold) {
  TAttrInfo info;
  // Ten, not 256: the raw value is read the way the temperature query reads it.
  info.Raw = attribute.RawValue[0] + 10 * attribute.RawValue[1];
  info.Threshold = threshold.Threshold;
  info.Value = attribute.Value;
  info.Worst = attribute.Worst;
  return info;
}

std::string attributeIdText(std::int32_t id) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X", static_cast<unsigned>(id));
  return text;
}

std::string identifyText(char* field, std::uint16_t length) {
  SwapWordBytes(field, length);
  return std::string(field, std::find(field, field + length, '\0'));
}

bool isBlankName(const std::string& name) {
  return platform::trimBlanksAndControls(name).empty();
}

}  // namespace app

using app::identifyText;

void AddDiskInfoRow(const std::string& name, const std::string& value) {
  if (app::isBlankName(name)) return;
  TListView& list = *Ombrelis_Form->DiskInfo_ListView;
  const int row = list.AddItem(name);
  list.AddSubItem(row, value);
}

void AddSmartRow(std::int32_t id, const std::string& name, const TAttrInfo& info) {
  TListView& list = *Ombrelis_Form->SMARTInfo_ListView;
  const int row = list.AddItem(app::attributeIdText(id));
  list.AddSubItem(row, name);
  list.AddSubItem(row, std::to_string(info.Threshold));
  list.AddSubItem(row, std::to_string(info.Value));
  list.AddSubItem(row, std::to_string(info.Worst));
  list.AddSubItem(row, std::to_string(info.Raw));
  list.AddSubItem(row, app::statusText(info.Value, info.Threshold));
}

void ShowIdeRegs(const SENDCMDINPARAMS& Request) {
  const IDEREGS& regs = Request.irDriveRegs;
  auto number = [](std::uint8_t reg) { return std::to_string(static_cast<unsigned>(reg)); };
  AddDiskInfoRow("Sector Count", number(regs.bSectorCountReg));
  AddDiskInfoRow("Sector Number", number(regs.bSectorNumberReg));
  AddDiskInfoRow("Low order cylinder", number(regs.bCylLowReg));
  AddDiskInfoRow("High order cylinder", number(regs.bCylHighReg));
  AddDiskInfoRow("Drive/Head", number(regs.bDriveHeadReg));
  AddDiskInfoRow("Actual IDE command", number(regs.bCommandReg));
}

void ShowIdentifyInfo(TIdentifyBlock& IdentifyData, const SENDCMDINPARAMS& Request,
                      std::uint8_t Command, std::uint8_t SmartMask, std::uint8_t Drive) {
  if (Command == kIdCmd) {
    // The first row keeps an empty value column when the drive refused the enable request.
    TListView& list = *Ombrelis_Form->DiskInfo_ListView;
    const int row = list.AddItem("IDE HDD " + std::to_string(Drive));
    if (SmartMask & app::smartBit(Drive)) list.AddSubItem(row, "S.M.A.R.T supported");
    AddDiskInfoRow("Cylinders", std::to_string(IdentifyData.Cylinders));
    AddDiskInfoRow("Heads", std::to_string(IdentifyData.Heads));
    AddDiskInfoRow("Sectors per Track", std::to_string(IdentifyData.SectorsPerTrack));
    ShowIdeRegs(Request);
  } else {
    AddDiskInfoRow("ATAPI device", std::to_string(Drive));
  }
  AddDiskInfoRow("Model number", identifyText(IdentifyData.ModelNumber, 40));
  AddDiskInfoRow("Firmware rev", identifyText(IdentifyData.FirmwareRev, 8));
  AddDiskInfoRow("Serial number", identifyText(IdentifyData.SerialNumber, 20));
}

void ShowSmartAttributes(const TAttributeTable& AttrData, const TThresholdTable& ThrData) {
  // The two tables pair by position; the first empty entry ends the table.
  for (std::size_t i = 0; i < kAttributeEntryCount; ++i) {
    const TAttributeEntry& entry = AttrData.Entries[i];
    if (entry.Id == 0) break;
    AddSmartRow(entry.Id, GetAttributeName(static_cast<std::int32_t>(entry.Id)),
                app::attrInfo(entry, ThrData.Entries[i]));
  }
}

void TOmbrelis_Form::ShowDriveDetails(const std::string& DriveText) {
  std::uint8_t SmartMask = 0;
  // A drive that does not open leaves both pages as they were.
  DeviceFile device(kDrivePathPrefix + DriveText);
  if (!device.isOpen()) return;
  DiskInfo_ListView->Clear();
  SMARTInfo_ListView->Clear();

  GETVERSIONINPARAMS version{};
  requestVersion(device.handle(), version);  // a failed query leaves the map 0: IDENTIFY DEVICE
  const std::uint8_t drive = platform::driveNumberFromCaption(DriveText);
  const std::uint8_t command = identifyCommand(version, drive);

  SENDCMDINPARAMS request{};
  SENDCMDOUTPARAMS enableAnswer{};
  std::uint32_t bytesReturned = 0;
  if (RequestSmartEnable(device.handle(), request, enableAnswer, drive, bytesReturned))
    SmartMask |= app::smartBit(drive);
  if (RequestIdentify(device.handle(), request, IdentifyBuffer, command, drive, bytesReturned))
    ShowIdentifyInfo(IdentifyBuffer.bBuffer, request, command, SmartMask, drive);

  // Cleared first, so that a failed request shows zeros, never another drive's table.
  std::memset(&AttrBuffer, 0, sizeof AttrBuffer);
  std::memset(&ThresholdBuffer, 0, sizeof ThresholdBuffer);
  if (RequestAttributes(device.handle(), request, AttrBuffer, drive)) {
    RequestThresholds(device.handle(), request, ThresholdBuffer, drive);
    ShowSmartAttributes(AttrBuffer.bBuffer, ThresholdBuffer.bBuffer);
  }
}

void TOmbrelis_Form::HDDs_ListViewSelectItem(TObject* /*Sender*/, int Item, bool /*Selected*/) {
  // Gained or lost alike: the row's drive is shown again.
  ShowDriveDetails(HDDs_ListView->ItemCaption(Item));
}

void TOmbrelis_Form::SMARTInfo_TabSheetShow(TObject* /*Sender*/) {
  int row = HDDs_ListView->Selected();
  if (row < 0) row = 0;
  if (row >= HDDs_ListView->ItemCount()) return;  // an empty strip
  const std::string caption = HDDs_ListView->ItemCaption(row);
  if (!caption.empty()) ShowDriveDetails(caption);
}

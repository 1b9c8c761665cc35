#pragma once
// The "Disk Info" and "SMART Info" pages: what one drive's identify answer and attribute and
// threshold tables say, written row by row into the main window's two lists.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drive/pass_through.h"

// The numbers of one S.M.A.R.T. row (laid out like TTempInfo, Raw in place of Temperature).
struct TAttrInfo {
  std::int32_t Raw;
  std::int32_t Threshold;
  std::int32_t Value;
  std::int32_t Worst;
};
static_assert(sizeof(TAttrInfo) == 16 && offsetof(TAttrInfo, Raw) == 0 &&
              offsetof(TAttrInfo, Worst) == 12);

namespace app {

// The row numbers of attribute entry i and the threshold entry at the same position; the raw
// value is its first byte plus ten times its second.
TAttrInfo attrInfo(const ombrelis::TAttributeEntry& attribute,
                   const ombrelis::TThresholdEntry& threshold);

// The attribute id as two upper-case hexadecimal digits ("09", "C2").
std::string attributeIdText(std::int32_t id);

// Restores the byte order of an identify string field in place and gives its text: the bytes
// up to the first zero byte, or the whole field; the drive's padding blanks are kept.
std::string identifyText(char* field, std::uint16_t length);

// True when nothing but characters of code 32 and below is left of the name.
bool isBlankName(const std::string& name);

// Bit n of the mask stands for drive n accepting the S.M.A.R.T. enable request.
constexpr std::uint8_t smartBit(std::uint8_t drive) {
  return static_cast<std::uint8_t>(1u << drive);
}

}  // namespace app

// Page fillers and row writers; they reach the lists through the main window.
void ShowIdentifyInfo(ombrelis::TIdentifyBlock& IdentifyData,
                      const ombrelis::SENDCMDINPARAMS& Request, std::uint8_t Command,
                      std::uint8_t SmartMask, std::uint8_t Drive);
void ShowIdeRegs(const ombrelis::SENDCMDINPARAMS& Request);
void ShowSmartAttributes(const ombrelis::TAttributeTable& AttrData,
                         const ombrelis::TThresholdTable& ThrData);
// Appends nothing when the name is blank; otherwise the name and value as they are.
void AddDiskInfoRow(const std::string& name, const std::string& value);
void AddSmartRow(std::int32_t id, const std::string& name, const TAttrInfo& info);

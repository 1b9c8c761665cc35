/*
 * Maps a S.M.A.R.T. attribute number to its display name by a binary search over a constant table
 * sorted by number. The table's count and order are checked at compile time. A number that no row
 * holds gives the padded unknown-name text, and so do negatives and anything above 250.
 */
#include "drive/smart.h"

#include <algorithm>
#include <iterator>

namespace ombrelis {

namespace {

// One table row: the attribute number and its blank-padded display text.
struct AttributeName {
  std::int32_t id;
  const char* text;
};

// Sorted by number. The trailing blanks belong to the names: the S.M.A.R.T. page shows them as
// they are.
constexpr AttributeName kNames[] = {
    {0, "No Attribute Here       "},     {1, "Raw Read Error Rate     "},
    {2, "Throughput Performance  "},     {3, "Spin Up Time            "},
    {4, "Start/Stop Count        "},     {5, "Reallocated Sector Count"},
    {6, "Read Channel Margin     "},     {7, "Seek Error Rate         "},
    {8, "Seek Time Performance   "},     {9, "Power On Hours Count    "},
    {10, "Spin Retry Count        "},    {11, "Calibration Retry Count "},
    {12, "Power Cycle Count       "},    {13, "Soft Read Error Rate    "},
    {191, "G-Sense Error Rate      "},   {192, "Power-Off Retract Cycle "},
    {193, "Load/Unload Cycle Count "},   {194, "Temperature             "},
    {195, "ECC on the Flying Count "},   {196, "Reallocated Event Count "},
    {197, "Current Pending Sector  "},   {198, "Offline Uncorrectable   "},
    {199, "UDMA CRC Error Count    "},   {200, "Write Error Count       "},
    {201, "Soft Read Error Rate    "},   {202, "Data Address Mark Errors"},
    {203, "Run Out Cancel          "},   {204, "Soft ECC Correction     "},
    {205, "Thermal Asperity Rate   "},   {206, "Flying Height           "},
    {207, "Spin High Current       "},   {208, "Spin Buzz               "},
    {209, "Offline Seek Performance"},   {220, "Disk Shift              "},
    {221, "G-Sense Error Rate      "},   {222, "Loaded Hours            "},
    {223, "Load/Unload Retry Count "},   {224, "Load Friction           "},
    {225, "Load/Unload Cycle Count "},   {226, "Load-in Time            "},
    {227, "Torque Amplification Count"}, {228, "Power-Off Retract Count "},
    {230, "GMR Head Amplitude      "},   {231, "Temperature             "},
    {240, "Head Flying Hours       "},   {250, "Read Error Retry Rate   "},
};

// Padded to the same 24 characters as the names, so a column of names keeps its width.
constexpr const char* kUnknownName = "(Unknown attribute)     ";

static_assert(std::size(kNames) == 46);  // 45 named numbers and the text for 0
// The lower_bound search below needs ascending ids, so a row added out of order stops the build
// here.
static_assert(std::is_sorted(std::begin(kNames), std::end(kNames),
                             [](const AttributeName& a, const AttributeName& b) {
                               return a.id < b.id;
                             }));

}  // namespace

std::string GetAttributeName(std::int32_t Id) {
  // lower_bound gives the first row whose id is not less than Id. For 194 that is the Temperature
  // row. For 14 it is the 191 row, whose id differs, so the unknown name comes back.
  const auto* found =
      std::lower_bound(std::begin(kNames), std::end(kNames), Id,
                       [](const AttributeName& entry, std::int32_t id) { return entry.id < id; });
  // The end check catches numbers above 250, for which lower_bound returns the end. The chosen
  // text is copied into the returned string.
  return found != std::end(kNames) && found->id == Id ? found->text : kUnknownName;
}

}  // namespace ombrelis

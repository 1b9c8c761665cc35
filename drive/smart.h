// Display names of the S.M.A.R.T. attributes.
#pragma once

#include <cstdint>
#include <string>

namespace ombrelis {

// The name padded with blanks to 24 characters ("Torque Amplification Count" is longer and
// unpadded); "(Unknown attribute)     " for a number the table does not hold.
std::string GetAttributeName(std::int32_t Id);

}  // namespace ombrelis

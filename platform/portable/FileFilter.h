#pragma once
#include <string>

namespace platform {

// Turns a filter written as "Description|Pattern|Description|Pattern" into the form the
// common file dialogs take: the parts separated by zero bytes, two zero bytes at the end.
std::string fileDialogFilter(const std::string& filter);

}  // namespace platform

#pragma once
#include <string>

// Turns a filter written as "Description|Pattern|Description|Pattern" into the form the
// common file dialogs take: the parts separated by zero bytes, two zero bytes at the end.
std::string FileDialogFilter(const std::string& filter);

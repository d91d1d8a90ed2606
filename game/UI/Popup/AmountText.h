// Amounts as the result and reward screens print them. Whole numbers print as integers; anything
// else prints with at most two decimals and no trailing zeros, so a value that went through float
// arithmetic (0.1f + 0.2f) reads "0.3", never "0.30000001".
#pragma once
#include <any>
#include <string>

namespace Quillmoor::Lanefall::AmountText {

std::string Of(double value);
// A text element of popup data as shown: a string as it is, a number through Of. Any other type
// is a programming error (std::invalid_argument naming `what`).
std::string Of(const std::any& value, const std::string& what);

}  // namespace Quillmoor::Lanefall::AmountText

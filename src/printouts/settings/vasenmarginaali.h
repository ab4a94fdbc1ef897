#pragma once
// The invoice's left margin, kept in the company folder's vasmarg.oma.

namespace kolvek {

// Centimetres on the file's first line; 1 without the file, 0 for an empty one.
double VasenMarginaali();

} // namespace kolvek

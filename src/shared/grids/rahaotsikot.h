#pragma once
// Grids bound straight to a table head their amount columns with the
// company's unit word.

namespace forms {
class DataGrid;
}

namespace kolvek {

// Every column whose field ends in "mk" (in any case) is headed with the
// field less those two letters and fe_Rahayksikko(): "Laskutettu mk" as
// "Laskutettu euro" in a euro company, "Kassa-mk" as "Kassa-euro".
void se_RahasarakkeidenOtsikot(forms::DataGrid& gridi);

} // namespace kolvek

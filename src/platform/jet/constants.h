#pragma once
// The DAO constants the program's code is written with.

#include "platform/jet/sql/connection.h"

namespace jet {

// Field types: dbBoolean 1, dbByte 2, dbInteger 3, dbLong 4, dbCurrency 5,
// dbSingle 6, dbDouble 7, dbDate 8, dbText 10, dbMemo 12.
using FieldType = sql::FieldType;
using enum sql::FieldType;

enum RecordsetTypeEnum {
    dbOpenTable = 1,
    dbOpenDynaset = 2,
    dbOpenSnapshot = 4,
    dbOpenForwardOnly = 8,   // a snapshot read as it moves: MoveNext only
};

enum RecordsetOptionEnum {
    dbDenyWrite = 1,
    dbDenyRead = 2,
    dbReadOnly = 4,
    dbAppendOnly = 8,
    dbFailOnError = 128,
    dbForwardOnly = 256,     // a snapshot opened so is dbOpenForwardOnly
    dbSeeChanges = 512,
};

enum FieldAttributeEnum {
    dbFixedField = 1,
    dbVariableField = 2,
    dbAutoIncrField = 16,
    dbUpdatableField = 32,
    dbDescending = 1,   // on an index's field
};

enum EditModeEnum {
    dbEditNone = 0,
    dbEditInProgress = 1,
    dbEditAdd = 2,
};

// TableDef.Attributes of the engine's own tables ("MSys...").
constexpr long dbSystemObject = -2147483646;

// Text fields created without a size get 255 characters, the size every
// table of the program uses, so that copying rows into them never cuts.
constexpr int defaultTextSize = 255;

} // namespace jet

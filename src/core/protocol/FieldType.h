#pragma once

#include <QString>

#include <cstdint>

// The data types a dataset field can have, with the ordinals of the wire vocabulary.
enum class TFieldType : std::uint8_t {
    ftUnknown, ftString, ftSmallint, ftInteger, ftWord, ftBoolean, ftFloat, ftCurrency, ftBCD, ftDate, ftTime,
    ftDateTime, ftBytes, ftVarBytes, ftAutoInc, ftBlob, ftMemo, ftGraphic, ftFmtMemo, ftParadoxOle, ftDBaseOle,
    ftTypedBinary, ftCursor, ftFixedChar, ftWideString, ftLargeint, ftADT, ftArray, ftReference, ftDataSet,
    ftOraBlob, ftOraClob, ftVariant, ftInterface, ftIDispatch, ftGuid, ftTimeStamp, ftFMTBcd, ftFixedWideChar,
    ftWideMemo, ftOraTimeStamp, ftOraInterval, ftLongWord, ftShortint, ftByte, ftExtended, ftConnection,
    ftParams, ftStream, ftTimeStampOffset, ftObject, ftSingle
};
inline constexpr int FieldTypeCount = 52;

// Column attributes, as bits of a field's attribute set.
enum TFieldAttribute : std::uint8_t {
    faHiddenCol = 1,
    faReadonly = 2,
    faRequired = 4,
    faLink = 8,
    faUnNamed = 16,
    faFixed = 32,
};
using TFieldAttributes = std::uint8_t;
inline constexpr int FieldAttributeCount = 6;

// Reading maps "ftString" to ftWideString, "ftMemo" to ftWideMemo and any unknown name to ftUnknown.
[[nodiscard]] TFieldType DataTypeFromName(std::string_view name);
[[nodiscard]] TFieldType DataTypeFromName(const QString& name);
[[nodiscard]] std::string_view DataTypeToName(TFieldType type);

// The attribute whose wire name this is, or 0 when the name is not one of the six.
[[nodiscard]] TFieldAttributes AttributeFromName(std::string_view name);
[[nodiscard]] std::string_view AttributeName(int bitIndex);

// Kinds that decide how cell texts are converted and how values are shown.
[[nodiscard]] bool IsFloatKind(TFieldType type);     // parsed with the Czech or US decimal separator
[[nodiscard]] bool IsDateTimeKind(TFieldType type);  // ftDate, ftTime, ftDateTime
[[nodiscard]] bool IsIntegerKind(TFieldType type);   // whole numbers with a range of their own
[[nodiscard]] bool IsNumericKind(TFieldType type);   // every kind shown as a number
[[nodiscard]] bool IsTextKind(TFieldType type);      // stored as text: everything not typed otherwise
[[nodiscard]] bool TakesDisplayFormat(TFieldType type); // date-time, numeric and timestamp kinds

/*
 * Maps field types and attributes to and from their wire names through two tables indexed by
 * ordinal and by bit position. It also sorts types into the kinds that decide how values are
 * converted and shown. A type's ordinal is its index in TypeNames, so the table must follow the
 * order of the enum declaration.
 */
#include "protocol/FieldType.h"

#include <array>

namespace {
// Entry i names the TFieldType whose ordinal is i.
constexpr std::array<std::string_view, FieldTypeCount> TypeNames = {
    "ftUnknown", "ftString", "ftSmallint", "ftInteger", "ftWord", "ftBoolean", "ftFloat", "ftCurrency", "ftBCD",
    "ftDate", "ftTime", "ftDateTime", "ftBytes", "ftVarBytes", "ftAutoInc", "ftBlob", "ftMemo", "ftGraphic",
    "ftFmtMemo", "ftParadoxOle", "ftDBaseOle", "ftTypedBinary", "ftCursor", "ftFixedChar", "ftWideString",
    "ftLargeint", "ftADT", "ftArray", "ftReference", "ftDataSet", "ftOraBlob", "ftOraClob", "ftVariant",
    "ftInterface", "ftIDispatch", "ftGuid", "ftTimeStamp", "ftFMTBcd", "ftFixedWideChar", "ftWideMemo",
    "ftOraTimeStamp", "ftOraInterval", "ftLongWord", "ftShortint", "ftByte", "ftExtended", "ftConnection",
    "ftParams", "ftStream", "ftTimeStampOffset", "ftObject", "ftSingle"};

constexpr std::array<std::string_view, FieldAttributeCount> AttributeNames = {
    "faHiddenCol", "faReadonly", "faRequired", "faLink", "faUnNamed", "faFixed"};
} // namespace

TFieldType DataTypeFromName(std::string_view name)
{
    // These two names are checked before the table, so reading never yields ftString or ftMemo,
    // while DataTypeToName still writes those names for their ordinals.
    if (name == "ftString")
        return TFieldType::ftWideString;
    if (name == "ftMemo")
        return TFieldType::ftWideMemo;
    for (std::size_t i = 0; i < TypeNames.size(); ++i) {
        if (TypeNames[i] == name)
            return TFieldType(i);
    }
    return TFieldType::ftUnknown;
}

TFieldType DataTypeFromName(const QString& name)
{
    // The name goes through UTF-8 so that both overloads share one lookup; a non-ASCII name
    // matches nothing and gives ftUnknown.
    const QByteArray utf8 = name.toUtf8();
    return DataTypeFromName(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

std::string_view DataTypeToName(TFieldType type)
{
    const auto index = std::size_t(type);
    // An ordinal beyond the table gives "ftUnknown".
    return index < TypeNames.size() ? TypeNames[index] : TypeNames[0];
}

TFieldAttributes AttributeFromName(std::string_view name)
{
    for (std::size_t i = 0; i < AttributeNames.size(); ++i) {
        if (AttributeNames[i] == name)
            return TFieldAttributes(1u << i);
    }
    return 0;
}

std::string_view AttributeName(int bitIndex)
{
    // at() throws std::out_of_range for any index outside 0 to 5; a negative index becomes a huge
    // size_t and throws too.
    return AttributeNames.at(std::size_t(bitIndex));
}

bool IsFloatKind(TFieldType type)
{
    return type == TFieldType::ftFloat || type == TFieldType::ftCurrency || type == TFieldType::ftSingle;
}

bool IsDateTimeKind(TFieldType type)
{
    return type == TFieldType::ftDate || type == TFieldType::ftTime || type == TFieldType::ftDateTime;
}

bool IsIntegerKind(TFieldType type)
{
    switch (type) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
    case TFieldType::ftAutoInc:
    case TFieldType::ftLargeint:
    case TFieldType::ftLongWord:
    case TFieldType::ftShortint:
    case TFieldType::ftByte:
        return true;
    default:
        return false;
    }
}

bool IsNumericKind(TFieldType type)
{
    return IsIntegerKind(type) || IsFloatKind(type) || type == TFieldType::ftBCD || type == TFieldType::ftFMTBcd
           || type == TFieldType::ftExtended;
}

bool IsTextKind(TFieldType type)
{
    // Everything not excluded here counts as text, including ftBytes, ftGuid and ftVariant;
    // ftTimeStamp is excluded by name because IsDateTimeKind does not cover it.
    return !IsNumericKind(type) && !IsDateTimeKind(type) && type != TFieldType::ftBoolean
           && type != TFieldType::ftBlob && type != TFieldType::ftTimeStamp;
}

bool TakesDisplayFormat(TFieldType type)
{
    return IsDateTimeKind(type) || IsNumericKind(type) || type == TFieldType::ftTimeStamp;
}

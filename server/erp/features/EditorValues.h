#pragma once

#include "protocol/ResultPayloads.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

// Reading the values array an editor's button sends back: one element per item that yields one, in item order,
// each in the form the client writes for the item's type. Everything is checked; the first fault is reported
// with the value that caused it.
namespace DemoFeatures {

// The value one item sent; `present` is false for items that send nothing (labels, an empty number).
struct EditorValue
{
    bool present = false;
    bool isNull = false;   // a date or date-time left empty
    QString text;          // text, number, check box ("1"/"0"), choice key, picture (Base64)
    std::optional<QDate> date;
    std::optional<QTime> time;
    double number = 0.0;
};

struct EditorValues
{
    std::vector<EditorValue> items; // one per editor item
    QString error;                  // empty when every value is right
};

[[nodiscard]] EditorValues ReadEditorValues(const TTarvikEditor& editor, const nlohmann::ordered_json& data);

// The choices of a type 9 item: "key=text" lines; a line without "=" after its first character is key and text.
struct EditorChoice
{
    QString key;
    QString text;
};
[[nodiscard]] std::vector<EditorChoice> EditorChoices(const QString& condition);

} // namespace DemoFeatures

#pragma once

#include <QStringView>

#include <array>

class ResultTable;

// The fields of the datascope datasets the client reads; every one of them must be in the dataset.
namespace DatascopeFields {

// A datascope of the list.
inline constexpr QStringView ID = u"ID";
inline constexpr QStringView Nazev = u"Nazev";
inline constexpr QStringView IDIkony = u"IDIkony";
inline constexpr std::array<QStringView, 3> List{ID, Nazev, IDIkony};

// A node of a tree level.
inline constexpr QStringView NazevUrovne = u"NazevUrovne";
inline constexpr QStringView TypUzlu = u"TypUzlu";
inline constexpr QStringView HaveChild = u"HaveChild";
inline constexpr QStringView IDFiltr = u"IDFiltr";
inline constexpr QStringView IDGrafTeeChart = u"IDGrafTeeChart";
inline constexpr QStringView ButtonDescription = u"ButtonDescription";
inline constexpr QStringView ButtonIDIcon = u"ButtonIDIcon";
inline constexpr QStringView ButtonColor = u"ButtonColor";
inline constexpr std::array<QStringView, 10> Node{ID, NazevUrovne, TypUzlu, HaveChild, IDFiltr, IDGrafTeeChart,
                                                  ButtonDescription, ButtonIDIcon, IDIkony, ButtonColor};

// Node types a tap acts on.
inline constexpr int Folder = 0;
inline constexpr int Browse = 4;
inline constexpr int Graph = 13;

} // namespace DatascopeFields

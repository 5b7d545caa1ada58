#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// What the drawn pictures (icons, graphs, about) share: stable colours from names, PNG encoding, and whether
// text can be drawn at all (fonts need a GUI application; the server may run in a plain core application).
namespace DemoFeatures {

// The same number for the same text in every run and on every machine (FNV-1a over UTF-16).
[[nodiscard]] quint32 StableHash(const QString& text);
// One of a fixed set of clear, dark-enough colours, chosen by `index`.
[[nodiscard]] QColor PaletteColor(quint32 index);
[[nodiscard]] bool CanDrawText();
[[nodiscard]] QByteArray ToPng(const QImage& image);

} // namespace DemoFeatures

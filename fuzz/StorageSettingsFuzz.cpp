// Reading the settings block: any bytes give a block whose every index lies in its choice list, and a block
// written from plain values reads back as itself. Nothing may throw.

#include "FuzzSupport.h"
#include "storage/LengthPrefixedFile.h"
#include "storage/TSettingsBlock.h"

#include <QString>

#include <algorithm>

namespace {

void requireIndexesInRange(const TSettingsBlock& settings)
{
    FuzzRequire(settings.PocSlDatascopy >= 0 && settings.PocSlDatascopy < TSettingsBlock::PocSlDatascopyCount,
                "PocSlDatascopy outside its list");
    FuzzRequire(settings.DefaultLanguage >= 0 && settings.DefaultLanguage < TSettingsBlock::DefaultLanguageCount,
                "DefaultLanguage outside its list");
    FuzzRequire(settings.ColorScheme >= 0 && settings.ColorScheme < TSettingsBlock::ColorSchemeCount,
                "ColorScheme outside its list");
    FuzzRequire(settings.MaxBrowseItems >= 0 && settings.MaxBrowseItems < TSettingsBlock::MaxBrowseItemsCount,
                "MaxBrowseItems outside its list");
    FuzzRequire(settings.ColumnWidth >= 0 && settings.ColumnWidth < TSettingsBlock::ColumnWidthCount,
                "ColumnWidth outside its list");
}

// Text values pass UnescapeValue on reading, so only values without escapes, quotes and control characters
// are expected to come back unchanged.
bool plain(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar unit) {
        return unit.unicode() >= 0x20 && unit != u'\\' && unit != u'"' && !unit.isSurrogate();
    });
}

void check(const TSettingsBlock& settings)
{
    requireIndexesInRange(settings);
    if (!plain(settings.Hash) || !plain(settings.VerzeBirch) || !plain(settings.UzivJazykDB))
        return;
    const QString written = settings.ToJson();
    FuzzRequire(TSettingsBlock::FromJson(written) == settings, "a settings block changes on a round trip",
                written.toStdString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = FuzzBytes(data, size);
    // As the file: the byte count, then UTF-8.
    const LengthPrefixed::ReadResult read =
        LengthPrefixed::Decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())), LengthPrefixed::Encoding::Utf8);
    FuzzRequire(read.ok() != !read.error.isEmpty(), "a read result is both read and failed, or neither");
    if (read.ok())
        check(TSettingsBlock::FromJson(read.text));
    // As the block's JSON itself.
    check(TSettingsBlock::FromJson(QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))));
    return 0;
}

/*
 * Supplies the fixed texts of the action drawers and the parameter editor. Each function picks the
 * Czech, Slovak or English form of one text through a shared language switch, then fills in the
 * caption or file name it is given. The functions keep no state and may be called in any order.
 */
#include "actions/ActionsTexts.h"

using namespace Qt::StringLiterals;

namespace {
// Maps the language index to one of three forms: 1 gives the Slovak text, 2 the English one, and
// every other value, negative ones included, falls back to Czech.
QString pick(int language, const QString& cs, const QString& sk, const QString& en)
{
    return language == 1 ? sk : language == 2 ? en : cs;
}
} // namespace

namespace ActionsTexts {

QString SendButton(int language, const QString& caption)
{
    // A caption from the server wins in every language; the built-in word is used only when the
    // caption is empty.
    if (!caption.isEmpty())
        return caption;
    return pick(language, u"Odeslat"_s, u"Odoslať"_s, u"Send"_s);
}

QString EditorList(int language)
{
    return pick(language, u"Položky formuláře"_s, u"Položky formulára"_s, u"Form fields"_s);
}

QString EditorToolbar(int language)
{
    return pick(language, u"Tlačítka formuláře"_s, u"Tlačidlá formulára"_s, u"Form buttons"_s);
}

QString ChoosePicture(int language, const QString& caption)
{
    // The caption is filled in after the form is picked, so each language keeps its own word order
    // around it.
    return pick(language, u"%1: vybrat obrázek"_s, u"%1: vybrať obrázok"_s, u"%1: choose a picture"_s)
        .arg(caption);
}

QString ChooseFromList(int language, const QString& caption)
{
    return pick(language, u"%1: vybrat ze seznamu"_s, u"%1: vybrať zo zoznamu"_s,
                u"%1: choose from the list"_s)
        .arg(caption);
}

QString PickDate(int language, const QString& caption)
{
    return pick(language, u"%1: kalendář"_s, u"%1: kalendár"_s, u"%1: calendar"_s).arg(caption);
}

QString DatePart(int language, const QString& caption)
{
    return pick(language, u"%1, datum"_s, u"%1, dátum"_s, u"%1, date"_s).arg(caption);
}

QString TimePart(int language, const QString& caption)
{
    return pick(language, u"%1, čas"_s, u"%1, čas"_s, u"%1, time"_s).arg(caption);
}

QString Note(int language, const QString& caption, const QString& text)
{
    (void)language;
    // The language is not used: caption "Hint" and text "Fill in" give "Hint: Fill in", and an
    // empty caption gives the text alone.
    return caption.isEmpty() ? text : u"%1: %2"_s.arg(caption, text);
}

QString PictureDialogTitle(int language)
{
    return pick(language, u"Vyberte obrázek"_s, u"Vyberte obrázok"_s, u"Choose a picture"_s);
}

QString PictureUnreadable(int language, const QString& file)
{
    return pick(language, u"Soubor „%1“ není obrázek, který lze načíst."_s,
                u"Súbor „%1“ nie je obrázok, ktorý sa dá načítať."_s,
                u"The file \"%1\" is not a picture that can be read."_s)
        .arg(file);
}

QString PictureTooLarge(int language, const QString& file)
{
    return pick(language, u"Obrázek „%1“ je příliš velký."_s, u"Obrázok „%1“ je príliš veľký."_s,
                u"The picture \"%1\" is too large."_s)
        .arg(file);
}

QString RecordWithoutKey(int language)
{
    return pick(language, u"Záznam přehledu nemá klíč „ID“, akci pro něj nelze spustit."_s,
                u"Záznam prehľadu nemá kľúč „ID“, akciu preň nemožno spustiť."_s,
                u"The record has no key \"ID\"; the action cannot be run for it."_s);
}

QString EditorInEditor(const QString& caption)
{
    // Takes no language, because one format serves all three.
    return u"Editor: %1"_s.arg(caption);
}

} // namespace ActionsTexts

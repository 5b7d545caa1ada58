#pragma once

#include <QListWidget>

#include <functional>

class ResultTable;

// The entries a main menu may offer; BuildMenu obeys the set it is given.
enum class TTALNMenuItems {
    miDefault,
    miMetaData,
    miAbout,
    miChangeDB,
    miLogout,
    miProfiles,
    miEditProfiles,
    miContextHelp,
};

// A small set of menu flags.
class TTALNMenuItemSet final
{
public:
    TTALNMenuItemSet() = default;
    TTALNMenuItemSet(std::initializer_list<TTALNMenuItems> items)
    {
        for (const auto item : items)
            insert(item);
    }
    void insert(TTALNMenuItems item) { m_bits |= bit(item); }
    void clear() { m_bits = 0; }
    [[nodiscard]] bool contains(TTALNMenuItems item) const { return (m_bits & bit(item)) != 0; }
    [[nodiscard]] bool isEmpty() const { return m_bits == 0; }
    friend bool operator==(TTALNMenuItemSet, TTALNMenuItemSet) = default;

private:
    static constexpr unsigned bit(TTALNMenuItems item) { return 1U << unsigned(item); }
    unsigned m_bits = 0;
};

// The menu list of the side drawers: group headers and command items, rebuilt by BuildMenu from the flags and,
// for the action drawers, from an action list.
class TListBoxTALNMenu final : public QListWidget
{
    Q_OBJECT

public:
    // Item data roles: what an entry is, and its tag (the record number of an action).
    enum Role { KindRole = Qt::UserRole + 1, TagRole, KeyRole };
    enum class EntryKind { Header, Command };
    static constexpr int ItemHeight = 40;
    static constexpr int HeaderHeight = 34;

    using Handler = std::function<void(QListWidgetItem* entry)>;
    // The click handlers, one per kind of command; the owner sets them.
    struct Handlers
    {
        Handler OnActionClick, OnEditProfiles, OnProfileEditClick, OnProfileDeleteClick, OnProfileUpClick,
            OnProfileDownClick, OnMetadataClick, OnSettingsClick, OnChangeDatabaseClick, OnLogOutClick, OnShowHelp,
            OnGuideClick, OnAboutClick;
    };
    using TextLookup = std::function<QString(const QString& key)>;

    // Fills AOwner; texts of the entries come from the lookup (the dictionary).
    TListBoxTALNMenu(const QString& name, QWidget* AOwner, TextLookup texts);

    [[nodiscard]] TTALNMenuItemSet MenuItems() const { return m_menuItems; }
    void setMenuItems(TTALNMenuItemSet items) { m_menuItems = items; }
    [[nodiscard]] Handlers& handlers() { return m_handlers; }

    // Rebuilds every entry: the actions of Data (when given), then the commands the flags allow.
    void BuildMenu(const ResultTable* Data);

    // The texts of all entries, headers included, top to bottom (for checks and accessibility).
    [[nodiscard]] QStringList EntryTexts() const;
    // The first command entry with this text, or null.
    [[nodiscard]] QListWidgetItem* FindCommand(const QString& text) const;

private:
    void addHeader(const QString& text);
    QListWidgetItem* addCommand(const QString& text, const Handler* handler, const QString& key = {});
    void addCommandKey(const QString& key, const Handler* handler);
    void entryClicked(QListWidgetItem* entry);

    TTALNMenuItemSet m_menuItems;
    Handlers m_handlers;
    TextLookup m_texts;
    std::vector<const Handler*> m_entryHandlers; // by row; null for headers
};

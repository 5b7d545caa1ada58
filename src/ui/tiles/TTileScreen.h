#pragma once

#include "screens/TScreen.h"

class TLogoGlyph;
class TTileList;
class TTileListView;
class TTileModel;

// The main layout of a tile screen (layProfilesMain...): the tile list filling it and the product logo at its bottom,
// shown only when it fits below the tiles. It fits the logo again whenever its size or its tiles change.
class TTileScreenLayout final : public QWidget
{
    Q_OBJECT

public:
    // ASuffix names the parts: "lay" + ASuffix + "Main", AListName for the list, "glp" + ASuffix for the logo.
    TTileScreenLayout(const QString& ASuffix, const QString& AListName, QWidget* AParent);

    [[nodiscard]] TTileListView* List() const { return m_list; }
    [[nodiscard]] TLogoGlyph* Glyph() const { return m_glyph; }

    // Shows or hides the logo so that it never covers a tile.
    void UpdateLogo();
    // The rule itself: the logo image by the layout's shape, its height by the layout's width, shown only when it is
    // lower than the room left below the tiles.
    static void UpdateLogo1(QWidget* ALayout, TLogoGlyph* AGlyph, TTileListView* ATiles);

protected:
    void resizeEvent(QResizeEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;

private:
    TTileListView* m_list = nullptr;
    TLogoGlyph* m_glyph = nullptr;
};

// A screen of tiles (profiles, databases, agendas, datascopes): its layout with the tile list, whose column count
// follows the application setting.
class TTileScreen : public TScreen
{
    Q_OBJECT

public:
    TTileScreen(const QString& APageName, const QString& ASuffix, const QString& AListName, TScreenContext& AContext);

    [[nodiscard]] TTileScreenLayout* Layout() const { return m_layout; }
    [[nodiscard]] TTileListView* List() const;
    [[nodiscard]] TTileList& Tiles() const { return *m_tiles; }
    [[nodiscard]] TTileModel& Model() const;

private:
    void applyColumns();

    TTileScreenLayout* m_layout = nullptr;
    TTileList* m_tiles = nullptr;
};

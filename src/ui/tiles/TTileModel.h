#pragma once

#include "tiles/TListBoxItemTALNTile.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>

// The tiles of one tile list, in their order. Title as the display role, image as the decoration role, the whole
// tile under TileRole. A screen rebuilds its list between BeginUpdate and EndUpdate: the view is reset once.
class TTileModel final : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role {
        TileRole = Qt::UserRole + 1, // TListBoxItemTALNTile
        RotationRole,                // qreal, the image's turn in degrees
        CheckMarkRole,               // bool
    };

    explicit TTileModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    // Takes a whole tile (TileRole), an image (Qt::DecorationRole, a QImage), a turn (RotationRole) or the check
    // mark (CheckMarkRole).
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A bracket around a rebuild (nestable); the tiles change silently inside and the view resets once at the end.
    void BeginUpdate();
    void EndUpdate();

    void Clear();
    // Appends a tile and returns its row.
    int AddTile(const TListBoxItemTALNTile& ATile);
    [[nodiscard]] const TListBoxItemTALNTile& Tile(int ARow) const { return m_tiles.at(ARow); }
    void SetTile(int ARow, const TListBoxItemTALNTile& ATile);
    void RemoveTile(int ARow);
    // Moves a tile to another place; the others close up.
    void MoveTile(int AFrom, int ATo);
    [[nodiscard]] int Count() const { return int(m_tiles.size()); }

    // The check mark on one tile only (or on none with -1).
    void CheckOnly(int ARow);
    // The row of the checked tile, -1 when none is checked.
    [[nodiscard]] int CheckedRow() const;

    // Every tile gets a key of its own when added; it follows the tile through moves and rebuilds.
    [[nodiscard]] quint64 TileKey(int ARow) const { return validRow(ARow) ? m_keys.at(ARow) : 0; }
    // The row of the tile with this key, -1 when it is gone.
    [[nodiscard]] int RowOfKey(quint64 AKey) const;

private:
    [[nodiscard]] bool validRow(int row) const { return row >= 0 && row < m_tiles.size(); }
    void changed(int row, const QList<int>& roles);

    QList<TListBoxItemTALNTile> m_tiles;
    QList<quint64> m_keys; // parallel to m_tiles
    quint64 m_nextKey = 1;
    int m_updateDepth = 0;
};

// Refers to the image of one tile: what the icon cache fills. It follows its tile through moves and rebuilds, and
// turns into a no-op once the tile or the list is gone.
class TTileImage final
{
public:
    TTileImage() = default;
    TTileImage(TTileModel* AModel, int ARow);

    [[nodiscard]] bool IsValid() const { return Row() >= 0; }
    [[nodiscard]] int Row() const { return m_model ? m_model->RowOfKey(m_key) : -1; }
    [[nodiscard]] QImage Image() const;
    void SetImage(const QImage& AImage) const;
    [[nodiscard]] qreal Rotation() const;
    void SetRotation(qreal ADegrees) const;

private:
    QPointer<TTileModel> m_model;
    quint64 m_key = 0;
};

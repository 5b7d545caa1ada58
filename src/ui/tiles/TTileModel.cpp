/*
 * Holds a list model of tile values beside a parallel list of keys, one new key for each added
 * tile, which moves and is removed with its tile. BeginUpdate and EndUpdate nest; between them the
 * row and data signals stay silent, and one model reset at the end tells the views. TTileImage
 * keeps a model and a key taken at construction instead of a row, and each of its accessors does
 * nothing when Row() is negative.
 */
#include "tiles/TTileModel.h"

TTileModel::TTileModel(QObject* parent) : QAbstractListModel(parent) {}

int TTileModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent has no children.
    return parent.isValid() ? 0 : int(m_tiles.size());
}

QVariant TTileModel::data(const QModelIndex& index, int role) const
{
    // checkIndex refuses indexes of other models, rows out of range and child indexes; they get an
    // empty variant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TListBoxItemTALNTile& tile = m_tiles.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return tile.TileTitle;
    case Qt::ToolTipRole:
        return tile.DescriptionVisible ? tile.TileDesct : QVariant();
    case Qt::DecorationRole:
        // A null image gives an empty variant, so views draw no decoration.
        return tile.TileImage.isNull() ? QVariant() : QVariant(tile.TileImage);
    case TileRole:
        // TileRole carries a copy of the whole tile; the delegate paints from it.
        return QVariant::fromValue(tile);
    case RotationRole:
        return tile.ImageRotation;
    case CheckMarkRole:
        return tile.IsCheckMark();
    default:
        return {};
    }
}

bool TTileModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    TListBoxItemTALNTile& tile = m_tiles[index.row()];
    switch (role) {
    case TileRole:
        if (!value.canConvert<TListBoxItemTALNTile>())
            return false;
        tile = value.value<TListBoxItemTALNTile>();
        // An empty role list tells views that any role may have changed.
        changed(index.row(), {});
        return true;
    case Qt::DecorationRole:
        // An invalid variant clears the image; any type other than QImage is refused.
        if (value.isValid() && value.metaType() != QMetaType::fromType<QImage>())
            return false;
        tile.TileImage = value.value<QImage>();
        // TileRole is listed too, because the delegate paints from the whole tile.
        changed(index.row(), {Qt::DecorationRole, TileRole});
        return true;
    case RotationRole:
        tile.ImageRotation = value.toReal();
        changed(index.row(), {RotationRole, TileRole});
        return true;
    case CheckMarkRole:
        tile.SetIsCheckMark(value.toBool());
        changed(index.row(), {CheckMarkRole, TileRole});
        return true;
    default:
        return false;
    }
}

Qt::ItemFlags TTileModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Tiles can be selected but not edited or dragged.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TTileModel::BeginUpdate()
{
    // Only the outermost call starts the reset: Begin, Begin, End, End takes the depth 1, 2, 1, 0
    // and resets once.
    if (m_updateDepth++ == 0)
        beginResetModel();
}

void TTileModel::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored.
    if (m_updateDepth == 0)
        return;
    if (--m_updateDepth == 0)
        endResetModel();
}

void TTileModel::Clear()
{
    if (m_tiles.isEmpty())
        return;
    // Inside an update the closing reset covers the change, so no row signals are sent.
    if (m_updateDepth > 0) {
        m_tiles.clear();
        m_keys.clear();
        return;
    }
    beginRemoveRows({}, 0, int(m_tiles.size()) - 1);
    m_tiles.clear();
    m_keys.clear();
    endRemoveRows();
}

int TTileModel::AddTile(const TListBoxItemTALNTile& ATile)
{
    const int row = int(m_tiles.size());
    if (m_updateDepth > 0) {
        m_tiles.append(ATile);
        // Each added tile takes the next key, so the keys of removed tiles are not handed out
        // again by later additions.
        m_keys.append(m_nextKey++);
        return row;
    }
    beginInsertRows({}, row, row);
    m_tiles.append(ATile);
    m_keys.append(m_nextKey++);
    endInsertRows();
    return row;
}

void TTileModel::SetTile(int ARow, const TListBoxItemTALNTile& ATile)
{
    // A row out of range is ignored without a signal.
    if (!validRow(ARow))
        return;
    m_tiles[ARow] = ATile;
    changed(ARow, {});
}

void TTileModel::RemoveTile(int ARow)
{
    if (!validRow(ARow))
        return;
    if (m_updateDepth > 0) {
        m_tiles.removeAt(ARow);
        m_keys.removeAt(ARow);
        return;
    }
    beginRemoveRows({}, ARow, ARow);
    m_tiles.removeAt(ARow);
    m_keys.removeAt(ARow);
    endRemoveRows();
}

void TTileModel::MoveTile(int AFrom, int ATo)
{
    if (!validRow(AFrom) || !validRow(ATo) || AFrom == ATo)
        return;
    if (m_updateDepth > 0) {
        m_tiles.move(AFrom, ATo);
        m_keys.move(AFrom, ATo);
        return;
    }
    // beginMoveRows names the place before which the row lands, counted before the move.
    beginMoveRows({}, AFrom, AFrom, {}, ATo > AFrom ? ATo + 1 : ATo);
    m_tiles.move(AFrom, ATo);
    m_keys.move(AFrom, ATo);
    endMoveRows();
}

void TTileModel::CheckOnly(int ARow)
{
    // A row of -1 or out of range unchecks every tile; only tiles whose mark changes send a
    // signal.
    for (int row = 0; row < m_tiles.size(); ++row) {
        const bool check = row == ARow;
        if (m_tiles[row].IsCheckMark() != check) {
            m_tiles[row].SetIsCheckMark(check);
            changed(row, {CheckMarkRole, TileRole});
        }
    }
}

int TTileModel::CheckedRow() const
{
    // The first checked row, or -1 when no tile is checked.
    for (int row = 0; row < m_tiles.size(); ++row) {
        if (m_tiles[row].IsCheckMark())
            return row;
    }
    return -1;
}

int TTileModel::RowOfKey(quint64 AKey) const
{
    // Key 0 matches no row; an unknown key, such as that of a removed tile, also gives -1 from
    // indexOf.
    return AKey == 0 ? -1 : int(m_keys.indexOf(AKey));
}

void TTileModel::changed(int row, const QList<int>& roles)
{
    // Inside an update the closing reset refreshes the views instead.
    if (m_updateDepth > 0)
        return;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, roles);
}

// A null model gives key 0, which RowOfKey never matches.
TTileImage::TTileImage(TTileModel* AModel, int ARow) : m_model(AModel), m_key(AModel ? AModel->TileKey(ARow) : 0) {}

QImage TTileImage::Image() const
{
    const int row = Row();
    // A negative row gives a null image.
    return row >= 0 ? m_model->Tile(row).TileImage : QImage();
}

void TTileImage::SetImage(const QImage& AImage) const
{
    // Going through setData sends dataChanged so the view repaints; a null image becomes an
    // invalid variant, which clears the tile's image.
    if (const int row = Row(); row >= 0)
        m_model->setData(m_model->index(row), AImage.isNull() ? QVariant() : QVariant(AImage), Qt::DecorationRole);
}

qreal TTileImage::Rotation() const
{
    const int row = Row();
    // A negative row reads as upright, 0 degrees.
    return row >= 0 ? m_model->Tile(row).ImageRotation : 0.0;
}

void TTileImage::SetRotation(qreal ADegrees) const
{
    // A value that isn't a number becomes 0 through toReal in setData.
    if (const int row = Row(); row >= 0)
        m_model->setData(m_model->index(row), ADegrees, TTileModel::RotationRole);
}

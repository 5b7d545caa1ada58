#pragma once

#include <QWidget>

// The product logo at the bottom of a tile screen: one of the two logo images, drawn at half its width and
// centred; it never takes a tap, so the tiles beneath stay usable.
class TLogoGlyph final : public QWidget
{
    Q_OBJECT

public:
    explicit TLogoGlyph(const QString& name, QWidget* parent = nullptr);

    // 0 the upright logo, 1 the wide one.
    [[nodiscard]] int ImageIndex() const { return m_imageIndex; }
    void setImageIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_imageIndex = 0;
};

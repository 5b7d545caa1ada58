#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures the program draws itself: the named images of the form's image list (white pictograms that tiles
// recolour), the two product logos and the icons of the header bar.
namespace AppImages {

// Names of the image list, in list order.
[[nodiscard]] const QStringList& ImageNames();
// The image list entry with this name (128 × 128, white on transparent); a null pixmap for an unknown name.
[[nodiscard]] QPixmap NamedImage(const QString& name);

// The logo image list: 0 "Logo-vt" (upright, 500 × 236), 1 "Logo-hr" (wide, 750 × 85). Any other index is null.
inline constexpr int LogoUpright = 0;
inline constexpr int LogoWide = 1;
[[nodiscard]] QPixmap Logo(int index);
[[nodiscard]] QSize LogoSize(int index);
// The product logo of the menu drawer's strip: white on the brand colour, as high as the strip.
[[nodiscard]] QPixmap MenuLogo(const QSize& size);

enum class BarIconKind { Back, Menu, Notification };
[[nodiscard]] QIcon BarIcon(BarIconKind kind);

// The show-password button: an eye while the password is hidden (Off), the eye struck through while it is shown (On).
[[nodiscard]] QIcon PasswordIcon();

} // namespace AppImages

// The picture of the image list entry with this name (a null pixmap for an unknown name).
[[nodiscard]] inline QPixmap VratBitmapu(const QString& name)
{
    return AppImages::NamedImage(name);
}

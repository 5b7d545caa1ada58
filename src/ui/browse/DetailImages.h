#pragma once

#include <QPixmap>

#include <vector>

// The detail image list of the browse screens (ImageListDetail): small brand-blue pictograms for the kinds of
// values a record shows, in this order: "url", "location", "email", "phone", "pdf", "ico", "png", "date".
namespace DetailImages {

inline constexpr int Url = 0;
inline constexpr int Location = 1;
inline constexpr int Email = 2;
inline constexpr int Phone = 3;
inline constexpr int Pdf = 4;
inline constexpr int Ico = 5;
inline constexpr int Png = 6;
inline constexpr int Date = 7;

// The list, each picture 40 × 40 on a transparent ground.
[[nodiscard]] const std::vector<QPixmap>& ImageListDetail();

} // namespace DetailImages

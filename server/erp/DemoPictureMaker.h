#pragma once

#include "erp/DemoErpData.h"

// Draws the pictures and documents of the blob columns: PNG logos, JPEG photos and PDF documents.
[[nodiscard]] DemoPictures MakeDemoPictures();

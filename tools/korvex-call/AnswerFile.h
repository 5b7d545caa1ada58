#pragma once

#include "protocol/JsonText.h"

#include <memory>
#include <QString>

// Reads a saved reply body whole into a padded buffer, as a transport receives one. Fails with a KorvexError
// naming the file when it is missing, unreadable, empty or larger than MaxAnswerBytes.
[[nodiscard]] std::shared_ptr<const PaddedBuffer> ReadAnswerFile(const QString& path);

#pragma once

#include "protocol/JsonText.h"

#include <QString>

#include <memory>

// What a reply body holds: the answer ("result"[0]), the server's error (the JSON text of "error"), or nothing
// that can be read as either, with what is wrong with it.
struct ReplyEnvelope
{
    enum class Kind { Answer, ServerError, Unreadable };

    Kind kind = Kind::Unreadable;
    JsonText answer;
    QString message; // the server's error text, or why the body is no reply

    [[nodiscard]] static ReplyEnvelope Read(std::shared_ptr<const PaddedBuffer> body);
};

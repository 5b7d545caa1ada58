#pragma once

#include <memory>
#include <string>

// The JSON text of one answer, held shared: an answer the server keeps for repeated requests goes out to every
// client that asks for it, as many times as asked, without being copied.
class AnswerText final
{
public:
    AnswerText() : AnswerText(std::string()) {}
    // Implicit, because every answer writer makes a std::string and hands it over here.
    AnswerText(std::string text) : m_text(std::make_shared<const std::string>(std::move(text))) {}
    explicit AnswerText(std::shared_ptr<const std::string> shared) : m_text(std::move(shared)) {}

    [[nodiscard]] const std::string& text() const { return *m_text; }
    [[nodiscard]] std::size_t size() const { return m_text->size(); }

private:
    std::shared_ptr<const std::string> m_text;
};

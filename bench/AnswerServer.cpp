/*
 * Plays the server's side of one answer over a loopback socket: Serve binds a port the kernel
 * picks, prints it, accepts one connection and reads the client's request to its end with
 * readRequest. It then either sends a whole string answer of the requested size or announces that
 * size and stalls. The answer is the fixed JSON Head, a filler body and the fixed Tail, so
 * StringAnswerOverhead lets the client check the length of the decoded string. All sending and
 * receiving goes through the loops of sendAll and receiveExactly, which treat a closed or failing
 * socket as failure.
 */
#include "AnswerServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

namespace AnswerServer {
namespace {

// Opens a single string result up to the start of its Result value; the filler goes straight after
// it, so the filler must hold no quote or backslash to stay inside the JSON string.
constexpr std::string_view Head =
    R"({"result":[{"type":"TarvikResultTypes.ResultString.TTarvikResultString","id":1,"fields":{"Result":")";
constexpr std::string_view Tail = R"(","Version":"1.0","Method":"Bench","IsError":false,"ErrorMessage":"",)"
                                  R"("ResultType":"trtResult","DataType":"tdtString"}}]})";

// Loops because send may take fewer bytes than asked; MSG_NOSIGNAL makes a peer that has closed
// give an error return instead of a SIGPIPE that would end the process.
bool sendAll(int socket, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

bool sendAll(int socket, std::string_view bytes)
{
    return sendAll(socket, bytes.data(), bytes.size());
}

bool receiveExactly(int socket, char* into, std::size_t size)
{
    while (size > 0) {
        // recv returns 0 when the peer closes, so a request cut short returns false instead of
        // looping forever.
        const ssize_t got = ::recv(socket, into, size, 0);
        if (got <= 0)
            return false;
        into += got;
        size -= std::size_t(got);
    }
    return true;
}

// Reads one request to its end: an HTTP head and its announced body, or one length-prefixed frame.
bool readRequest(int socket, Wire wire)
{
    if (wire == Wire::Tcp) {
        unsigned char header[4];
        if (!receiveExactly(socket, reinterpret_cast<char*>(header), sizeof header))
            return false;
        // Big-endian four-byte length: a header of 00 00 01 00 reads as 256, and that many bytes
        // are then read and dropped.
        std::string message((std::size_t(header[0]) << 24) | (header[1] << 16) | (header[2] << 8) | header[3], '\0');
        return receiveExactly(socket, message.data(), message.size());
    }
    std::string head;
    char byte = 0;
    // The head is read one byte at a time so that no byte of the body is taken with it; the
    // 65536-byte cap ends a head that never closes.
    while (head.find("\r\n\r\n") == std::string::npos) {
        if (!receiveExactly(socket, &byte, 1) || head.size() > 65536)
            return false;
        // Lowercased as it is stored, so the header name below is found whatever case the client
        // sends.
        head.push_back(char(std::tolower(static_cast<unsigned char>(byte))));
    }
    std::size_t length = 0;
    if (const std::size_t at = head.find("content-length:"); at != std::string::npos) {
        // 15 is the length of "content-length:"; spaces after it are skipped before the digits are
        // parsed.
        std::size_t start = at + 15;
        while (start < head.size() && head[start] == ' ')
            ++start;
        // With no such header, or digits from_chars cannot read, length stays 0 and the body read
        // succeeds at once.
        std::from_chars(head.data() + start, head.data() + head.size(), length);
    }
    std::string body(length, '\0');
    return receiveExactly(socket, body.data(), body.size());
}

// What comes before the answer's bytes: the HTTP head or the frame's length prefix.
std::string preamble(Wire wire, std::size_t announced)
{
    if (wire == Wire::Tcp) {
        // Cast to 32 bits and sent most significant byte first, the same order readRequest reads.
        const auto value = std::uint32_t(announced);
        return {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    }
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(announced) +
           "\r\n\r\n";
}

bool sendLarge(int socket, Wire wire, std::size_t bytes)
{
    if (!sendAll(socket, preamble(wire, bytes)) || !sendAll(socket, Head))
        return false;
    static constexpr std::string_view Cycle =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.,;:-_+=()[]<>!?";
    std::array<char, 79 * 1024> chunk{}; // a whole number of cycles, so chunks join seamlessly
    for (std::size_t i = 0; i < chunk.size(); ++i)
        chunk[i] = Cycle[i % Cycle.size()];
    // Cannot underflow, because ServeFromArguments refuses a count below the overhead. For 1 MiB
    // the filler is 1,048,576 bytes less the overhead, so Head, filler and Tail together are
    // exactly the count announced.
    std::size_t left = bytes - Head.size() - Tail.size();
    while (left > 0) {
        const std::size_t part = std::min(left, chunk.size());
        if (!sendAll(socket, chunk.data(), part))
            return false;
        left -= part;
    }
    return sendAll(socket, Tail);
}

void sendClaim(int socket, Wire wire, std::size_t announced)
{
    // The preamble announces the full count but only this fragment follows, so the client holds a
    // claim for bytes that never arrive.
    if (!sendAll(socket, preamble(wire, announced)) || !sendAll(socket, R"({"result":["only these bytes come)"))
        return;
    // Nothing more: wait until the client gives up and closes.
    char byte = 0;
    // Drains until recv returns 0 or fails, that is until the client times out and closes.
    while (::recv(socket, &byte, 1, 0) > 0) {
    }
}

} // namespace

std::size_t StringAnswerOverhead()
{
    return Head.size() + Tail.size();
}

int Serve(Wire wire, Play play, std::size_t bytes)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves port 0, so bind takes a free port and getsockname then reads which
    // one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 1) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 3;
    // Flushed at once because the parent waits for this line to learn where to connect.
    std::printf("%u\n", unsigned(ntohs(address.sin_port)));
    std::fflush(stdout);
    const int socket = ::accept(listener, nullptr, nullptr);
    // Every socket failure gives 3, told apart from 4 for bad arguments.
    if (socket < 0 || !readRequest(socket, wire))
        return 3;
    if (play == Play::Claim)
        sendClaim(socket, wire, bytes);
    else if (!sendLarge(socket, wire, bytes))
        return 3;
    ::shutdown(socket, SHUT_WR);
    // After the write side is shut the client sees the answer end; the server still waits for the
    // client to close before closing its own sockets.
    char byte = 0;
    while (::recv(socket, &byte, 1, 0) > 0) {
    }
    ::close(socket);
    ::close(listener);
    return 0;
}

int ServeFromArguments(std::string_view wire, std::string_view play, std::string_view bytes)
{
    std::size_t count = 0;
    // A count from_chars cannot read stays 0, which fails the overhead check below and gives exit
    // status 4.
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), count);
    if ((wire != "http" && wire != "tcp") || (play != "claim" && play != "large") ||
        count < StringAnswerOverhead())
        return 4;
    return Serve(wire == "http" ? Wire::Http : Wire::Tcp, play == "claim" ? Play::Claim : Play::Large, count);
}

} // namespace AnswerServer

#pragma once

#include <cstddef>
#include <string_view>

// The server side of the answer memory benchmark. It runs in a child process, so that the bytes it sends are
// never counted in the resident memory of the client being measured. It serves one connection and exits.
namespace AnswerServer {

enum class Wire { Http, Tcp };
enum class Play
{
    Claim, // announces `bytes` of answer, sends a few, then waits for the client to give up
    Large, // sends a string answer whose body is `bytes` long
};

// The body of a string answer of exactly `bytes` bytes (at least a few hundred).
[[nodiscard]] std::size_t StringAnswerOverhead();

// Listens on a free port of 127.0.0.1, prints the port on a line of standard output, serves one connection
// and returns the process's exit status.
[[nodiscard]] int Serve(Wire wire, Play play, std::size_t bytes);

// The arguments of Serve as the command line gives them: "http"/"tcp", "claim"/"large", a byte count.
[[nodiscard]] int ServeFromArguments(std::string_view wire, std::string_view play, std::string_view bytes);

} // namespace AnswerServer

#pragma once
// One word of a command-line tool's arguments, as "--name value" or "--name=value". Shared by
// tarnlight-announce and tarnlight-listen, which each keep their own table of options.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct OptionWord {
    std::string name;                       // "--port" of "--port=4242"
    std::optional<std::string> inlineValue; // "4242" of "--port=4242"
};

OptionWord SplitOptionWord(const std::string& word);

// The option's value: its inline value, else the next argument, past which index then moves.
// False with an error ("--port needs a value") when there is none.
bool TakeOptionValue(const OptionWord& option, const std::vector<std::string>& args,
                     std::size_t& index, std::string& value, std::string& error);

#pragma once

#include <cctype>
#include <string>
#include <string_view>

// A row of a table test named after its case, so a failing row says which one:
// letters and digits stay, anything else becomes '_'.
inline std::string caseName(std::string_view label)
{
    std::string name(label);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// For INSTANTIATE_TEST_SUITE_P: each row's name is its `what`.
struct CaseNameOfWhat {
    template<typename Info> std::string operator()(const Info& info) const { return caseName(info.param.what); }
};

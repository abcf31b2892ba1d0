// --help, the man page and the README list the options of the option table,
// and no others: they cannot drift from what the program takes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/run/options.h"

namespace kestravon::host {
namespace {

// A file that can't be opened reads as an empty string, not an error. For the man page and the
// README, the test's check for empty sections then catches it.
std::string source_file(const std::string& name) {
    std::ifstream in(std::string(KESTRAVON_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text from the line starting with `from` up to the next line starting with `to`.
std::string section(const std::string& text, const std::string& from, const std::string& to) {
    // The search includes the preceding newline, so a heading on the very first line of the text
    // isn't found. The returned section starts with that newline.
    const std::size_t start = text.find("\n" + from);
    if (start == std::string::npos) return {};
    // The search for the end starts just past `from`. Otherwise, with ".SH " as the end marker,
    // the heading ".SH OPTIONS" would end its own section.
    const std::size_t end = text.find("\n" + to, start + from.size() + 1);
    return text.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Every "--name" in the text (roff's escaped minus "\-" read as "-").
std::set<std::string> options_named(std::string text) {
    // Only the backslash is erased, so "\-\-help" becomes "--help".
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
    const auto name_char = [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; };
    std::set<std::string> names;
    for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < text.size() && name_char(text[end])) ++end;
        while (end > at + 2 && text[end - 1] == '-') --end;
        if (end > at + 2 && text[at + 2] != '-') names.insert(text.substr(at, end - at));
        // The loop adds 2 before it searches again, so the scan resumes exactly at `end`: after
        // "--help" at 0, `end` is 6 and `at` becomes 4.
        at = end - 2;
    }
    return names;
}

std::set<std::string> table_options() {
    // These two are put in by hand beside the table's own entries. In a set, a name listed twice
    // would count once.
    std::set<std::string> names{"--help", "--version"};
    for (const OptionInfo& option : option_list()) names.insert(std::string(option.name));
    return names;
}

TEST(OptionDocs, HelpManPageAndReadmeListTheOptionTable) {
    const std::set<std::string> expected = table_options();
    const std::string usage = usage_text();
    const std::string man = source_file("packaging/kestravon.6.in");
    const std::string readme = source_file("README.md");
    const struct {
        const char* where;
        std::string text;
    } documents[] = {
        {"--help", usage.substr(0, usage.find("\nControls"))},
        {"man page OPTIONS", section(man, ".SH OPTIONS", ".SH ")},
        {"README Command line", section(readme, "## Command line", "`kestravon --help`")},
    };
    for (const auto& document : documents) {
        // An empty section means a heading was renamed or a file wasn't read, so the test stops
        // here instead of comparing an empty set.
        ASSERT_FALSE(document.text.empty()) << document.where;
        // Comparing whole sets fails both for an option left undocumented and for a documented one
        // that the table lacks.
        EXPECT_EQ(options_named(document.text), expected) << document.where;
    }
    for (const char* part : {".SH CONTROLS", ".SH FILES", ".SH ENVIRONMENT", ".SH EXIT STATUS", "settings.conf",
                             "XDG_PICTURES_DIR", "@PROJECT_VERSION@"}) {
        EXPECT_NE(man.find(part), std::string::npos) << part;
    }
    for (const char* status : {"0 when", "1 when", "2 for", "3 when", "70 for"}) {
        EXPECT_NE(usage.find(status), std::string::npos) << status;
    }
}

}  // namespace
}  // namespace kestravon::host

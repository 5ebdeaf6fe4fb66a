// Hostile notebook files: every cut, every flipped bit, bytes put in and taken out of a valid
// file, and random bytes. Each is either refused with a one-line reason or read as a notebook
// that the program can write back and read again unchanged; nothing crashes (the sanitizer build
// runs the same sweep).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <variant>

#include "notebook/file_format.h"

namespace {

using lab::notebook::Aperture;
using lab::notebook::Filter;
using lab::notebook::Notebook;
using lab::notebook::parseNotebook;
using lab::notebook::ReadError;
using lab::notebook::Row;
using lab::notebook::RowKind;
using lab::notebook::serialize;

std::string validFile() {
    Notebook notebook;
    notebook.setAutoRecord(true);
    notebook.startRun(1'765'584'000);
    notebook.append({1'765'584'010, Filter::Line365, Aperture::Larger, 7, "-1.73", -1.73,
                     "-0.05", -5e-9, RowKind::Measurement});
    notebook.append({1'765'584'020, Filter::None, Aperture::None, std::nullopt, "-1.96", -1.96,
                     ".00", std::nullopt, RowKind::ManualZero});
    notebook.startRun(1'765'590'000);
    notebook.append({1'765'590'010, Filter::Line577, Aperture::Smaller, 3, "0.5", 0.5,
                     "0.00128", 1.28e-6, RowKind::ManualMeasurement});
    return serialize(notebook);
}

struct Verdict {
    bool refused = false;
    std::string problem;  // empty when the verdict is sound
};

// Refused with one line of reason, or read as a notebook that survives a round trip.
Verdict judge(const std::string& bytes) {
    const auto read = parseNotebook(bytes);
    if (const auto* error = std::get_if<ReadError>(&read)) {
        if (error->message.empty() || error->message.find('\n') != std::string::npos) {
            return {true, "the reason is not one line: [" + error->message + "]"};
        }
        return {true, {}};
    }
    const Notebook& notebook = std::get<Notebook>(read);
    const std::string again = serialize(notebook);
    const auto reread = parseNotebook(again);
    const auto* back = std::get_if<Notebook>(&reread);
    if (back == nullptr) {
        return {false, "a notebook that was read does not read back once written"};
    }
    if (serialize(*back) != again) {
        return {false, "a notebook that was read changes when written again"};
    }
    return {false, {}};
}

TEST(HostileFiles, EveryCutIsRefused) {
    const std::string file = validFile();
    for (std::size_t length = 0; length < file.size(); ++length) {
        const Verdict v = judge(file.substr(0, length));
        EXPECT_TRUE(v.refused) << "cut at " << length;
        EXPECT_EQ(v.problem, "") << "cut at " << length;
    }
}

TEST(HostileFiles, EveryFlippedBitIsRefusedOrReadSoundly) {
    const std::string file = validFile();
    int refused = 0;
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string changed = file;
            changed[at] = static_cast<char>(changed[at] ^ (1 << bit));
            const Verdict v = judge(changed);
            refused += v.refused ? 1 : 0;
            EXPECT_EQ(v.problem, "") << "bit " << bit << " of byte " << at;
        }
    }
    // Most flips break the file; a flip inside a number or a shown text may still read.
    EXPECT_GT(refused, static_cast<int>(file.size()) * 4);
}

TEST(HostileFiles, BytesPutInOrTakenOutAreRefusedOrReadSoundly) {
    const std::string file = validFile();
    const std::string inserts[] = {std::string(1, '\0'), "\t", "\n", "\r", "\xff", "\xe5\x85",
                                   "end\t1\t1\n", "-", "1e999", "nan"};
    for (std::size_t at = 0; at <= file.size(); ++at) {
        for (const std::string& piece : inserts) {
            std::string changed = file;
            changed.insert(at, piece);
            EXPECT_EQ(judge(changed).problem, "") << "inserted at " << at;
        }
        if (at < file.size()) {
            std::string shorter = file;
            shorter.erase(at, 1);
            EXPECT_EQ(judge(shorter).problem, "") << "byte " << at << " taken out";
        }
    }
}

TEST(HostileFiles, RandomBytesAreRefused) {
    std::mt19937 random(20261213);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes(std::uniform_int_distribution<std::size_t>(0, 512)(random), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        }
        // Now and then with a header that looks right, so that the parser reads further.
        if (i % 2 == 0) {
            bytes.insert(0, "photoelectric-lab-notebook\t1\n");
        }
        const Verdict v = judge(bytes);
        EXPECT_TRUE(v.refused) << "random file " << i;
        EXPECT_EQ(v.problem, "") << "random file " << i;
    }
}

}  // namespace

// SPDX-License-Identifier: MIT
// vantro-cli job: the serial numbers a job takes are never lost, repeated or
// written over a file, whatever happens to the files that hold them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/cli/cli_runner.h"
#include "tests/cli/production/job_rig.h"
#include "tests/cli/production/records_query.h"
#include "tests/support/worked_example.h"

namespace vantro {
namespace {

namespace fs = std::filesystem;
using testing::job_command;
using testing::query;
using testing::read_all;
using testing::run_cli;
using testing::run_shell;
using testing::scratch_path;
using testing::sha256_of;
using testing::write_file;

// A fresh folder `name` in the scratch folder holding job.toml: the worked
// example in FLASH from `image`, a bcd6 serial in EEPROM counted in `counter`.
fs::path make_job_folder(const std::string& name, const std::string& image = "fw.hex",
                         const std::string& counter = "fw.counter",
                         const std::string& job_name = "") {
    const fs::path folder = scratch_path(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    write_file(folder / image, testing::kWorkedExample);
    write_file(folder / "job.toml", "name = \"" + (job_name.empty() ? name : job_name) +
                                        "\"\npart = \"AT89S8252\"\nlog = \"" +
                                        "job.jsonl\"\n\n[flash]\nfile = \"" + image +
                                        "\"\nsha256 = \"" + sha256_of(testing::kWorkedExample) +
                                        "\"\n\n[serial]\nmemory = \"eeprom\"\naddress = 0\n"
                                        "format = \"bcd6\"\ncounter = \"" +
                                        counter + "\"\nfirst = 1000\n");
    return folder;
}

// Every chip line's serial number, with how often the logs name it.
std::map<std::uint64_t, int> logged_serials(const std::vector<fs::path>& logs) {
    std::map<std::uint64_t, int> serials;
    for (const fs::path& log : logs) {
        std::istringstream lines(read_all(log));
        for (std::string line; std::getline(lines, line);) {
            const auto record = nlohmann::json::parse(line);
            if (record.contains("chip_serial")) {
                ++serials[record.at("chip_serial").get<std::uint64_t>()];
            }
        }
    }
    return serials;
}

// The counter's temporary name is an input of the job: the image stays as it was.
TEST(JobRecords, AnImageNamedLikeTheCountersTemporaryFileIsNeverWrittenOver) {
    const fs::path folder = make_job_folder("temporary-name", "fw.new", "fw");
    const auto run = run_shell(job_command(folder));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_all(folder / "fw.new"), testing::kWorkedExample);
}

// Two stations run one job, reaching its counter through links of their own:
// the links stay links, and no number is given twice.
TEST(JobRecords, JobsSharingACounterThroughLinksNeverRepeatANumber) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links";
#endif
    const fs::path shared = scratch_path("linked-counter");
    for (const char* file : {"", ".sqlite", ".sqlite-wal", ".sqlite-shm"}) {
        fs::remove(shared.string() + file);
    }
    write_file(shared, "1000\n");
    std::vector<fs::path> folders;
    for (const char* station : {"linked-a", "linked-b"}) {
        const fs::path folder = make_job_folder(station, "fw.hex", "fw.counter", "linked");
        fs::create_symlink(shared, folder / "fw.counter");
        folders.push_back(folder);
    }
    const std::string starts = "printf '\\n\\n\\n' | ";
    const std::string emulate = "--emulate programmers=3";
    const auto run = run_shell(starts + job_command(folders[0], emulate) + " & " + starts +
                               job_command(folders[1], emulate) + "; wait");
    const auto serials = logged_serials({folders[0] / "job.jsonl", folders[1] / "job.jsonl"});
    std::size_t chips = 0;
    for (const auto& [serial, times] : serials) {
        EXPECT_EQ(times, 1) << "serial " << serial << " given " << times << " times";
        chips += static_cast<std::size_t>(times);
    }
    EXPECT_EQ(chips, 24u) << run.err;
    for (const fs::path& folder : folders) {
        EXPECT_TRUE(fs::is_symlink(folder / "fw.counter")) << folder;
    }
}

// Where the numbers were counted is gone or replaced while the job's log names
// its numbers: the job is refused, naming the highest, rather than starting over.
TEST(JobRecords, ALostCountRefusesTheJobNamingTheHighestLoggedNumber) {
    const auto remove_records = [](const fs::path& folder) {
        for (const char* file :
             {"fw.counter.sqlite", "fw.counter.sqlite-wal", "fw.counter.sqlite-shm"}) {
            fs::remove(folder / file);
        }
    };
    const struct {
        const char* lost;
        void (*lose)(const fs::path& folder);
    } cases[] = {
        {"counter and records deleted",
         [](const fs::path& folder) { fs::remove(folder / "fw.counter"); }},
        {"counter a dangling link",
         [](const fs::path& folder) {
             fs::remove(folder / "fw.counter");
             fs::create_symlink(folder / "nowhere", folder / "fw.counter");
         }},
        {"records deleted, the counter as it was", [](const fs::path&) {}},
        {"records replaced by an empty file",
         [](const fs::path& folder) { write_file(folder / "fw.counter.sqlite", ""); }},
    };
    for (const auto& lost : cases) {
#ifdef _WIN32
        if (std::string_view(lost.lost).find("link") != std::string_view::npos) {
            continue;
        }
#endif
        const fs::path folder = make_job_folder("lost-count");
        write_file(folder / "fw.counter", "1000\n");
        const auto first = run_shell(job_command(folder, "--emulate programmers=3"));
        ASSERT_EQ(first.exit_code, 0) << first.err;
        remove_records(folder);
        lost.lose(folder);
        const auto again = run_shell(job_command(folder));
        EXPECT_EQ(again.exit_code, 2) << lost.lost << ": " << again.err;
        EXPECT_NE(again.err.find("1002"), std::string::npos) << lost.lost << ": " << again.err;
        EXPECT_EQ(logged_serials({folder / "job.jsonl"}).size(), 3u) << lost.lost;
    }
}

// Killed again and again mid-chip: every number taken is in the records exactly once.
TEST(JobRecords, KilledTwentyTimesEveryTakenNumberIsRecordedOnce) {
#ifdef _WIN32
    GTEST_SKIP() << "kills the job with sh's timeout";
#endif
    const fs::path folder = make_job_folder("killed-often");
    const std::string said = (folder / "job.err").string();
    for (int kill = 0; kill < 20; ++kill) {
        // Killed at a different moment of a chip each time, once chips have begun
        // (a sanitizer's build starts slowly; 20 s at most).
        run_shell("rm -f '" + said + "'; yes '' | " +
                  job_command(folder, "--emulate programmers=3 --emulate latency=2") + " 2>'" +
                  said + "' & pid=$!; i=0; while ! grep -q 'gravando o chip' '" + said +
                  "' 2>/dev/null && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done; sleep 0." +
                  std::to_string(kill % 5) + "; kill -KILL $pid; wait $pid");
    }
    const fs::path records = folder / "fw.counter.sqlite";
    const auto taken = query(records, "SELECT chip_serial FROM serial_numbers");
    const auto next = query(records, "SELECT next_serial FROM serial_ranges");
    ASSERT_EQ(next.size(), 1u);
    ASSERT_GT(std::stoull(next[0]), 1000u);
    EXPECT_EQ(taken.size(), std::stoull(next[0]) - 1000) << "every number up to the next taken";
    std::map<std::string, int> named;
    for (const std::string& row :
         query(records, "SELECT chip_serial || ' ' || state FROM attempts")) {
        const std::string serial = row.substr(0, row.find(' '));
        const std::string state = row.substr(row.find(' ') + 1);
        ++named[serial];
        EXPECT_TRUE(state == "started" || state == "success") << row;
    }
    for (const std::string& serial : taken) {
        EXPECT_EQ(named[serial], 1) << "serial " << serial << " taken";
    }
    EXPECT_EQ(named.size(), taken.size());
    // The log names no number the records lack.
    for (const auto& [serial, times] : logged_serials({folder / "job.jsonl"})) {
        EXPECT_EQ(named.count(std::to_string(serial)), 1u) << serial;
    }
}

// records SOURCE: the summary, one chip, the two exports, in both languages.
TEST(JobRecords, TheRecordsCommandSummarizesShowsAChipAndExports) {
    const fs::path folder = make_job_folder("records-command");
    const auto job = run_shell(job_command(folder, "--emulate programmers=3"));
    ASSERT_EQ(job.exit_code, 0) << job.err;
    const std::string records = "records '" + (folder / "fw.counter.sqlite").string() + "'";

    const auto summary = run_cli(records);
    EXPECT_EQ(summary.exit_code, 0) << summary.err;
    EXPECT_NE(summary.out.find("job \"records-command\""), std::string::npos) << summary.out;
    EXPECT_NE(summary.out.find("Soquete 2 (EMU-0002): 1 gravados, 0 com falha, rendimento "
                               "100.0 %, 0 números tomados sem fim"),
              std::string::npos)
        << summary.out;
    const auto english = run_cli("--lang en " + records);
    EXPECT_NE(english.out.find("Socket 3 (EMU-0003): 1 done, 0 failed"), std::string::npos)
        << english.out;

    const auto chip = run_cli(records + " --serial 1001");
    EXPECT_EQ(chip.exit_code, 0) << chip.err;
    EXPECT_NE(chip.out.find("Chip nº 1001, job \"records-command\", tentativa 1:"),
              std::string::npos)
        << chip.out;
    EXPECT_NE(chip.out.find("  state: success"), std::string::npos) << chip.out;
    const auto absent = run_cli(records + " --serial 77");
    EXPECT_EQ(absent.exit_code, 2);
    EXPECT_NE(absent.err.find("nº 77"), std::string::npos) << absent.err;

    const auto csv = run_cli(records + " --format csv");
    EXPECT_EQ(csv.out.rfind("id,job,chip_serial,attempt,state,", 0), 0u) << csv.out;
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 4) << csv.out;
    const auto jsonl = run_cli(records + " --format jsonl");
    std::set<std::uint64_t> serials;
    std::istringstream lines(jsonl.out);
    for (std::string line; std::getline(lines, line);) {
        const auto attempt = nlohmann::json::parse(line);
        serials.insert(attempt.at("chip_serial").get<std::uint64_t>());
        EXPECT_EQ(attempt.at("steps").at("flash"), "success");
    }
    EXPECT_EQ(serials, (std::set<std::uint64_t>{1000, 1001, 1002}));
}

// A file that is not there is not made by reading it; a password is never repeated.
TEST(JobRecords, RecordsThatCannotBeReadAreRefusedWithoutTrace) {
    const fs::path missing = scratch_path("no-such-records.sqlite");
    fs::remove(missing);
    const auto run = run_cli("records '" + missing.string() + "'");
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_NE(run.err.find("no-such-records.sqlite"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(missing));

    const fs::path folder = make_job_folder("password");
    // A top-level key goes before the first table.
    const std::string text = read_all(folder / "job.toml");
    write_file(folder / "job.toml",
               "records = \"postgresql://linha:hunter2@127.0.0.1/producao\"\n" + text);
    const auto job = run_shell(job_command(folder));
    EXPECT_EQ(job.exit_code, 2) << job.err;
    EXPECT_EQ(job.err.find("hunter2"), std::string::npos) << job.err;
    EXPECT_EQ(read_all(folder / "job.jsonl"), "");
}

}  // namespace
}  // namespace vantro

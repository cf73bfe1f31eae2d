#include "PosixTimeZone.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "RowName.h"
#include "ZoneEnvironment.h"

namespace kestrova {
namespace {

constexpr std::time_t January2024 = 1'705'320'000;  // 2024-01-15 12:00:00 UTC
constexpr std::time_t July2024 = 1'721'044'800;     // 2024-07-15 12:00:00 UTC
constexpr std::time_t July1950 = -614'779'200;      // 1950-07-15 12:00:00 UTC
constexpr std::time_t October1951 = -574'776'000;   // 1951-10-15 12:00:00 UTC
constexpr std::time_t April2019 = 1'554'120'000;    // 2019-04-01 12:00:00 UTC

struct TZoneRow {
    const char* Name;
    std::string Zone;
    std::time_t Now;
    ZoneState Result;
    std::int32_t Bias = 0;
    std::int32_t DaylightBias = 0;
};

void PrintTo(const TZoneRow& row, std::ostream* out) {
    *out << row.Zone << " at " << row.Now;
}

class PosixTimeZoneTest : public ZoneEnvironmentTest,
                          public testing::WithParamInterface<TZoneRow> {};

TEST_P(PosixTimeZoneTest, AnswersAsGetTimeZoneInformation) {
    const TZoneRow& row = GetParam();
    Set("TZ", row.Zone);
    const TPosixTimeZone zone([&row] { return row.Now; });
    TimeZoneInformation info{1, 2, 3};
    ASSERT_EQ(zone.GetTimeZoneInformation(info), row.Result);
    if (row.Result != ZoneState::CannotTell) {
        EXPECT_EQ(info.Bias, row.Bias);
        EXPECT_EQ(info.StandardBias, 0);
        EXPECT_EQ(info.DaylightBias, row.DaylightBias);
    }
}

const TZoneRow Zones[] = {
    {"UtcInJanuary2024", "UTC", January2024, ZoneState::NoDaylightTime, 0, 0},
    {"EmptyIsUtc", "", July2024, ZoneState::NoDaylightTime, 0, 0},
    {"NewYorkInJanuary2024", "America/New_York", January2024, ZoneState::StandardTime, 300, -60},
    {"NewYorkInJuly2024", "America/New_York", July2024, ZoneState::DaylightTime, 300, -60},
    {"KolkataInJuly2024", "Asia/Kolkata", July2024, ZoneState::NoDaylightTime, -330, 0},
    // Southern hemisphere: daylight time from October to April, half an hour at Lord Howe.
    {"LordHoweInJanuary2024", "Australia/Lord_Howe", January2024, ZoneState::DaylightTime, -630,
     -30},
    {"LordHoweInJuly2024", "Australia/Lord_Howe", July2024, ZoneState::StandardTime, -630, -30},
    {"SydneyInJanuary2024", "Australia/Sydney", January2024, ZoneState::DaylightTime, -600, -60},
    // Daylight time counts only in the year around now.
    {"TokyoInJuly2024", "Asia/Tokyo", July2024, ZoneState::NoDaylightTime, -540, 0},
    {"TokyoInJuly1950", "Asia/Tokyo", July1950, ZoneState::DaylightTime, -540, -60},
    // Daylight time that ended for good in the half year before now: standard time still.
    {"TokyoInOctober1951", "Asia/Tokyo", October1951, ZoneState::StandardTime, -540, -60},
    {"SaoPauloInApril2019", "America/Sao_Paulo", April2019, ZoneState::StandardTime, 180, -60},
    // POSIX zone rules.
    {"RuleHalfHourAhead", "<+0530>-5:30", January2024, ZoneState::NoDaylightTime, -330, 0},
    {"RuleUsInJuly2024", "EST5EDT,M3.2.0,M11.1.0", July2024, ZoneState::DaylightTime, 300, -60},
    {"RuleDaylightAllYear", "XXX3YYY2,J1/0,J365/25", July2024, ZoneState::DaylightTime, 180,
     -60},  // all year
    // Settings the C library would silently read as UTC.
    {"UnknownZone", "Foo/Bar", July2024, ZoneState::CannotTell},
    {"MissingZoneFile", ":/nonexistent", July2024, ZoneState::CannotTell},
};

INSTANTIATE_TEST_SUITE_P(Zones, PosixTimeZoneTest, testing::ValuesIn(Zones), RowName<TZoneRow>);

// What the zone answers in a child process with TZ unset and its own /etc/localtime.
struct TAnswer {
    ZoneState Result = ZoneState::CannotTell;
    TimeZoneInformation Info;
};

// The exit statuses of a child process that this system gives no /etc/localtime of its own.
constexpr int NoMountNamespace = 2;
constexpr int NoPrivateRoot = 3;
constexpr int NoLocalTime = 4;

// In a child process: enters a mount namespace of its own whose mounts stay private to it, where
// /etc/localtime is there to bind a zone file over. Returns 0, or the exit status saying which
// of these the system refused.
int EnterPrivateMounts() {
    if (unshare(CLONE_NEWNS) != 0) {
        return NoMountNamespace;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return NoPrivateRoot;
    }
    return access("/etc/localtime", F_OK) == 0 ? 0 : NoLocalTime;
}

// Why a child process of this one cannot have an /etc/localtime of its own; empty when it can.
std::string WhyNoLocalTimeOfItsOwn() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(EnterPrivateMounts());
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return {};
    }
    switch (WEXITSTATUS(status)) {
        case NoMountNamespace:
            return "no private mount namespace for this process";
        case NoPrivateRoot:
            return "/ is no mount point of its own (as in a plain chroot), so a mount over "
                   "/etc/localtime could not be kept from the rest of the system";
        case NoLocalTime:
            return "no /etc/localtime on this system to bind a zone file over";
        default:
            return {};
    }
}

// Returns the answers of one zone at `now` with TZ unset, asked in a child process whose
// /etc/localtime is each of `zoneFiles` in turn (bound over it in a private mount namespace);
// nothing when the child could not answer.
std::optional<std::vector<TAnswer>> AnswersWithLocalTimes(const std::vector<const char*>& zoneFiles,
                                                          std::time_t now) {
    int ends[2];
    if (pipe(ends) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(ends[0]);
        if (EnterPrivateMounts() != 0) {
            _exit(1);
        }
        setenv("TZ", "UTC0", 1);  // so that the C library reads /etc/localtime afresh
        tzset();
        unsetenv("TZ");
        const TPosixTimeZone zone([now] { return now; });
        for (const char* zoneFile : zoneFiles) {
            TAnswer answer;
            if (mount(zoneFile, "/etc/localtime", nullptr, MS_BIND, nullptr) != 0) {
                _exit(1);
            }
            answer.Result = zone.GetTimeZoneInformation(answer.Info);
            if (write(ends[1], &answer, sizeof answer) != sizeof answer) {
                _exit(1);
            }
        }
        _exit(0);
    }
    close(ends[1]);
    std::vector<TAnswer> answers(zoneFiles.size());
    bool received = child > 0;
    for (TAnswer& answer : answers) {
        received = received && read(ends[0], &answer, sizeof answer) == sizeof answer;
    }
    close(ends[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    return received ? std::optional(answers) : std::nullopt;
}

std::optional<TAnswer> AnswerWithLocalTime(const char* zoneFile, std::time_t now) {
    const auto answers = AnswersWithLocalTimes({zoneFile}, now);
    return answers ? std::optional(answers->front()) : std::nullopt;
}

// With TZ unset the zone is the system's /etc/localtime, not UTC.
TEST(UnsetZoneTest, IsTheZoneOfEtcLocaltime) {
    if (const std::string reason = WhyNoLocalTimeOfItsOwn(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    const auto kolkata = AnswerWithLocalTime("/usr/share/zoneinfo/Asia/Kolkata", July2024);
    ASSERT_TRUE(kolkata);
    EXPECT_EQ(kolkata->Result, ZoneState::NoDaylightTime);
    EXPECT_EQ(kolkata->Info.Bias, -330);
    const auto newYork = AnswerWithLocalTime("/usr/share/zoneinfo/America/New_York", July2024);
    ASSERT_TRUE(newYork);
    EXPECT_EQ(newYork->Result, ZoneState::DaylightTime);
    EXPECT_EQ(newYork->Info.Bias, 300);
    EXPECT_EQ(newYork->Info.DaylightBias, -60);
    // No zone file there: the C library would read UTC without a word.
    const auto broken = AnswerWithLocalTime("/dev/null", July2024);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->Result, ZoneState::CannotTell);
}

class ZoneChangeTest : public ZoneEnvironmentTest {};

TEST_F(ZoneChangeTest, ReadsTheSettingAtEveryCall) {
    const TPosixTimeZone zone([] { return July2024; });
    TimeZoneInformation info;
    Set("TZ", "America/New_York");
    EXPECT_EQ(zone.GetTimeZoneInformation(info), ZoneState::DaylightTime);
    Set("TZ", "Asia/Kolkata");
    EXPECT_EQ(zone.GetTimeZoneInformation(info), ZoneState::NoDaylightTime);
    EXPECT_EQ(info.Bias, -330);
    Set("TZ", "Foo/Bar");
    EXPECT_EQ(zone.GetTimeZoneInformation(info), ZoneState::CannotTell);
}

// The answer is kept from one call to the next only while the zone file stays the same.
TEST(UnsetZoneTest, SeesTheZoneFileReplacedBetweenTwoCalls) {
    if (const std::string reason = WhyNoLocalTimeOfItsOwn(); !reason.empty()) {
        GTEST_SKIP() << reason;
    }
    const auto answers = AnswersWithLocalTimes(
        {"/usr/share/zoneinfo/Asia/Kolkata", "/usr/share/zoneinfo/America/New_York", "/dev/null",
         "/usr/share/zoneinfo/Asia/Kolkata"},
        July2024);
    ASSERT_TRUE(answers);
    EXPECT_EQ((*answers)[0].Info.Bias, -330);
    EXPECT_EQ((*answers)[1].Result, ZoneState::DaylightTime);
    EXPECT_EQ((*answers)[1].Info.Bias, 300);
    EXPECT_EQ((*answers)[2].Result, ZoneState::CannotTell);
    EXPECT_EQ((*answers)[3].Result, ZoneState::NoDaylightTime);
    EXPECT_EQ((*answers)[3].Info.Bias, -330);
}

TEST_F(ZoneChangeTest, SeesDaylightTimeBeginBetweenTwoCalls) {
    // Berlin went over to summer time at 2024-03-31 01:00:00 UTC.
    constexpr std::time_t Change = 1'711'846'800;
    std::time_t now = Change - 1;
    const TPosixTimeZone zone([&now] { return now; });
    TimeZoneInformation info;
    Set("TZ", "Europe/Berlin");
    EXPECT_EQ(zone.GetTimeZoneInformation(info), ZoneState::StandardTime);
    now = Change;
    EXPECT_EQ(zone.GetTimeZoneInformation(info), ZoneState::DaylightTime);
    EXPECT_EQ(info.Bias, -60);
    EXPECT_EQ(info.DaylightBias, -60);
}

TEST_F(ZoneChangeTest, AsksTheSystemClockByDefault) {
    Set("TZ", "America/New_York");
    const TPosixTimeZone zone;
    TimeZoneInformation info;
    const ZoneState result = zone.GetTimeZoneInformation(info);
    std::tm fields{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &fields);
    EXPECT_EQ(result, fields.tm_isdst > 0 ? ZoneState::DaylightTime : ZoneState::StandardTime);
    EXPECT_EQ(info.Bias, 300);
}

}  // namespace
}  // namespace kestrova

// A test fixture that sets TZ (and TZDIR) for one test and puts them back after it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace kestrova {

class ZoneEnvironmentTest : public testing::Test {
protected:
    void SetUp() override {
        SavedZone = Get("TZ");
        SavedDirectory = Get("TZDIR");
    }

    void TearDown() override {
        Set("TZ", SavedZone);
        Set("TZDIR", SavedDirectory);
        tzset();
    }

    static std::optional<std::string> Get(const char* variable) {
        const char* value = std::getenv(variable);
        return value == nullptr ? std::nullopt : std::optional<std::string>(value);
    }

    static void Set(const char* variable, const std::optional<std::string>& value) {
        if (value) {
            setenv(variable, value->c_str(), 1);
        } else {
            unsetenv(variable);
        }
    }

private:
    std::optional<std::string> SavedZone;
    std::optional<std::string> SavedDirectory;
};

}  // namespace kestrova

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
        FSavedZone = Get("TZ");
        FSavedDirectory = Get("TZDIR");
    }

    void TearDown() override {
        Set("TZ", FSavedZone);
        Set("TZDIR", FSavedDirectory);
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
    std::optional<std::string> FSavedZone;
    std::optional<std::string> FSavedDirectory;
};

}  // namespace kestrova

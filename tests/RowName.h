// Names the cases of a table of GoogleTest cases after their rows, so that each case reads as what
// it is (Texts/ReadIntegerValidTest.GivesTheValue/HexMaximum) in GoogleTest's output and in
// CTest's names:
//
//   struct IntegerRow {
//       const char* Name;  // letters, digits and underscores, one of its own in the table
//       std::string_view Text;
//   };
//   INSTANTIATE_TEST_SUITE_P(Texts, ReadIntegerValidTest, testing::ValuesIn(Rows),
//                            kestrova::RowName<IntegerRow>);
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kestrova {

template <typename Row>
std::string RowName(const testing::TestParamInfo<Row>& info) {
    return std::string(info.param.Name);
}

}  // namespace kestrova

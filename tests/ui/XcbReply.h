// An xcb reply, freed when it goes out of scope: xcb hands each reply to its caller to free(3).
//
//   const auto geometry = Owned(xcb_get_geometry_reply(connection, cookie, nullptr));
#pragma once

#include <cstdlib>
#include <memory>

namespace kestrova {

template <class T>
using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
TXcbReply<T> Owned(T* reply) {
    return TXcbReply<T>(reply, &std::free);
}

}  // namespace kestrova

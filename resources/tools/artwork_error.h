#pragma once

#include <stdexcept>

namespace artgen {

// A grid or command line the generator cannot turn into a picture.
class ArtworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace artgen

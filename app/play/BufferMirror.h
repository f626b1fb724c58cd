#pragma once
#include <cstddef>
#include <epoxy/gl.h>
#include <vector>

namespace mk {

/// A GL buffer with a copy of what it holds: new contents go out only over the stretch where
/// they differ from what is already there, so a frame like the last one sends nothing.
class BufferMirror {
public:
    explicit BufferMirror(GLenum target);
    ~BufferMirror();
    BufferMirror(const BufferMirror&) = delete;
    BufferMirror& operator=(const BufferMirror&) = delete;

    GLuint name() const { return name_; }
    /// Makes the buffer start with `bytes` of `data`; leaves the buffer bound to its target.
    /// True when its store had to grow.
    bool update(const void* data, std::size_t bytes);

private:
    GLenum target_;
    GLuint name_ = 0;
    std::size_t capacity_ = 0;
    std::vector<unsigned char> held_; // what the buffer's first bytes hold
};

} // namespace mk

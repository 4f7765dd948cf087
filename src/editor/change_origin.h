#pragma once
// Who is changing a control. A change the user makes is sent to the
// amplifier; a change the program makes (a received value, a device change, a
// popup being rebuilt, a preset applied) updates captions, maxima, enabling and
// photos like any change but sends nothing. Handlers ask byUser(); code that
// sets controls holds a CodeChange for as long as it does so.
namespace tb {

class ChangeOrigin {
public:
    bool byUser() const { return depth_ == 0; }

private:
    friend class CodeChange;
    int depth_ = 0;
};

class CodeChange {
public:
    explicit CodeChange(ChangeOrigin& origin) : origin_(origin) { ++origin_.depth_; }
    ~CodeChange() { --origin_.depth_; }
    CodeChange(const CodeChange&) = delete;
    CodeChange& operator=(const CodeChange&) = delete;

private:
    ChangeOrigin& origin_;
};

} // namespace tb

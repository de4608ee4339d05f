#pragma once
// Where mixed sound goes. The engine calls update() once per frame on the main thread.
namespace engine {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    /// `elapsedSeconds` is the frame's unscaled duration: sound keeps real speed whatever the time scale.
    virtual void update(double elapsedSeconds) = 0;
};

} // namespace engine

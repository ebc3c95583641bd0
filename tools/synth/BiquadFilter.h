#pragma once

namespace hivelark::synth {

// Second-order filter with the well-known cookbook designs. Coefficients may be changed between
// samples for sweeps (the state is kept), which the whoosh and wah sounds rely on.
class BiquadFilter {
public:
    // A filter set up in one go.
    static BiquadFilter LowPass(double frequency, double q);
    static BiquadFilter HighPass(double frequency, double q);
    static BiquadFilter BandPass(double frequency, double q);

    void SetLowPass(double frequency, double q);
    void SetHighPass(double frequency, double q);
    // Peak gain of 1 at the centre frequency.
    void SetBandPass(double frequency, double q);
    void SetHighShelf(double frequency, double q, double gainDb);

    float Process(float input);
    void Reset();

private:
    void SetNormalised(double b0, double b1, double b2, double a0, double a1, double a2);

    double _b0 = 1.0;
    double _b1 = 0.0;
    double _b2 = 0.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _z1 = 0.0;
    double _z2 = 0.0;
};

}  // namespace hivelark::synth

#pragma once

#include "formats/CameraSidecar.h"

// The constants a camera records for turning its raw values into
// temperatures: the Planck curve of its sensor and the two-band model of
// the air's transmission.
struct PlanckConstants {
    double r1 = 0, r2 = 0, b = 0, f = 0, o = 0;
    double alpha1 = 0, alpha2 = 0, beta1 = 0, beta2 = 0, x = 0;
};

// Raw value → object temperature for one set of conditions, in double
// throughout: the single-path model of the air between object and camera,
// with an IR window (transmission below 1) as a layer right in front of
// the lens that is undone first.
class RawToTemperature
{
public:
    RawToTemperature(const PlanckConstants &constants, const CameraParameters &parameters);

    // In °C; NaN where the model has no temperature for the value.
    double celsius(double raw) const;

private:
    // The raw value a black body at `kelvin` gives.
    double blackBody(double kelvin) const;

    PlanckConstants m_c;
    double m_windowTransmission = 1;
    double m_windowRaw = 0;    // (1 − t_w) · W(T_window)
    double m_airRaw = 0;       // (1 − τ) · W(T_atm)
    double m_reflectedRaw = 0; // τ · (1 − ε) · W(T_refl)
    double m_objectShare = 1;  // ε · τ
};

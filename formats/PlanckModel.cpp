/*
 * Undoes the window, the air and the reflection in turn, then inverts the Planck curve. What
 * depends only on the conditions is worked out once in the constructor, which leaves celsius()
 * little to do per value. blackBody() is the forward curve and celsius() ends in its inverse, so a
 * change to one needs the same change in the other.
 */
#include "formats/PlanckModel.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kZeroCelsius = 273.15;

} // namespace

RawToTemperature::RawToTemperature(const PlanckConstants &constants, const CameraParameters &parameters)
    : m_c(constants), m_windowTransmission(parameters.window)
{
    const double humidity = parameters.humidity / 100;
    const double ta = parameters.atmosphere;
    // The polynomial takes the air's temperature in °C, unlike blackBody(), which takes kelvin.
    const double water =
        humidity * std::exp(1.5587 + 0.06939 * ta - 0.00027816 * ta * ta + 0.00000068455 * ta * ta * ta);
    // A negative distance counts as 0, where tau is x + (1 - x) = 1 and the air adds nothing.
    const double root = std::sqrt(std::max(parameters.distance, 0.0));
    const double sqrtWater = std::sqrt(water);
    const double tau = m_c.x * std::exp(-root * (m_c.alpha1 + m_c.beta1 * sqrtWater))
                       + (1 - m_c.x) * std::exp(-root * (m_c.alpha2 + m_c.beta2 * sqrtWater));
    const double emissivity = parameters.emissivity;
    m_airRaw = (1 - tau) * blackBody(parameters.atmosphere + kZeroCelsius);
    m_reflectedRaw = tau * (1 - emissivity) * blackBody(parameters.reflected + kZeroCelsius);
    m_objectShare = emissivity * tau;
    m_windowRaw = (1 - m_windowTransmission) * blackBody(parameters.windowTemperature + kZeroCelsius);
}

double RawToTemperature::blackBody(double kelvin) const
{
    return m_c.r1 / (m_c.r2 * (std::exp(m_c.b / kelvin) - m_c.f)) - m_c.o;
}

double RawToTemperature::celsius(double raw) const
{
    const double behindWindow = m_windowTransmission == 1 ? raw : (raw - m_windowRaw) / m_windowTransmission;
    const double object = (behindWindow - m_airRaw - m_reflectedRaw) / m_objectShare;
    const double shifted = object + m_c.o;
    const double argument = m_c.r1 / (m_c.r2 * shifted) + m_c.f;
    // Negated so that NaN is refused as well.
    if (!(shifted > 0) || !(argument > 0))
        return std::numeric_limits<double>::quiet_NaN();
    const double kelvin = m_c.b / std::log(argument);
    // An argument of exactly 1 has the logarithm 0 and ends here.
    if (!std::isfinite(kelvin))
        return std::numeric_limits<double>::quiet_NaN();
    return kelvin - kZeroCelsius;
}

#pragma once

// Asks the operating system for its ordinary restart, without waiting for
// or examining the answer. The program uses the system bus; tests install
// a stand-in.
class RestartRequester
{
public:
    virtual ~RestartRequester() = default;
    virtual void requestRestart() = 0;
};

// Installs a requester and returns the one it replaces; nullptr brings
// back the system bus.
RestartRequester *SetRestartRequester(RestartRequester *requester);
RestartRequester &CurrentRestartRequester();

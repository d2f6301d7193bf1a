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

void SetRestartRequester(RestartRequester *requester);
RestartRequester &CurrentRestartRequester();

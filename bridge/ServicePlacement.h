// ServicePlacement.h: Placed, the one helper by which a bridge file both
// installs its services behind the model's seams and takes them away again,
// so that the two roads cannot drift apart.
#pragma once

// The function when the services are being installed; none when they are
// being taken away.
template <typename Function>
Function Placed(bool installing, Function function)
{
    return installing ? function : nullptr;
}

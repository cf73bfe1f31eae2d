# A private D-Bus session's configuration, for a script to source: a bus that listens in a
# folder of the script's own and starts services only from the one folder named, so that what
# it activates is the program under test and nothing installed elsewhere.
#
#   source scripts/lib/private-bus.sh
#   private_bus_config CONFIG LISTEN_DIR SERVICE_DIR   writes the configuration file CONFIG
#   private_system_bus_config CONFIG SOCKET           the same for a system bus of a script's own
#                                                     (no services), listening on SOCKET

private_bus_config() {
    cat >"$1" <<CONF
<busconfig>
  <type>session</type>
  <listen>unix:dir=$2</listen>
  <servicedir>$3</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
}

# A stand-in for the machine's system bus, for a program that wants one (GNOME Shell asks it for
# logind, accounts and the like, and goes on without them): it starts nothing and lets every
# connection of the script's user talk to every other.
private_system_bus_config() {
    cat >"$1" <<CONF
<busconfig>
  <type>system</type>
  <listen>unix:path=$2</listen>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
}

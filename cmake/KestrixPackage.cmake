# `cpack` makes the Debian package kestrix_<version>_<arch>.deb from what `cmake --install`
# installs. Its dependencies are Debian's own packages: the libraries the programs link, as
# dpkg-shlibdeps finds them, and hamradio-files, whose country file the default data links.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrix)
set(CPACK_PACKAGE_VENDOR "Q9XJW Software")
# The publisher's address once there is one; also in dist/debian/changelog and copyright.
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Q9XJW Software <kestrix@q9xjw.invalid>")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "trainer for Morse-code (CW) contests
Kestrix puts you at the key of a contest station: call CQ, and simulated
stations answer in generated Morse audio, each with its own callsign, speed,
pitch, signal strength and exchange. Copy them, log the contacts against a
countdown and compare your score.
.
Ten contests are built in, with receiver noise, interference, a second radio
and two copying drills. kestrix-render plays text, contest interference and
whole contest runs on the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS hamradio-files)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# Installed through DESTDIR, so that install rules see the real prefix (/usr), not the
# staging folder.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

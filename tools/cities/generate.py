#!/usr/bin/env python3
# Regenerate the city coordinate tables:
#     python3 tools/cities/generate.py            (writes cpdat/dili.ini and cpdat/dilipos.ini)
#     python3 tools/cities/generate.py --check    (fails when the files on disk are out of date)
#
# Reads tools/cities/cities.tsv (UTF-8: region, city, longitude, latitude, in
# decimal degrees or D:M) and writes both tables in GBK with CR LF line ends:
#   dili.ini     values "D:M*D:M", whole degrees and minutes, as the main window reads them;
#   dilipos.ini  values "%0.2f*%0.2f" of the single-precision D + M/60, as the
#                place-coordinates dialog writes them.
# Sections follow the order of the region list; cities keep the order of the table.
# Python 3 standard library only.

import argparse
import struct
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
REPO = HERE.parent.parent
SOURCE = HERE / "cities.tsv"

# The region list of the program, without its final entry 未知地, which has no section.
REGIONS = (
    "福建省", "北京市", "天津市", "河北省", "山西省", "内蒙古", "辽宁省", "吉林省",
    "黑龙江省", "上海市", "江苏省", "浙江省", "安徽省", "江西省", "山东省", "河南省",
    "湖北省", "湖南省", "广东省", "广西", "海南省", "四川省", "重庆市", "贵州省",
    "云南省", "西藏", "陕西省", "甘肃省", "青海省", "宁夏", "新疆", "台湾省",
    "香港", "澳门",
)

# The range that the place-coordinates dialog accepts for a stored value.
LON_MIN, LON_MAX = 70.0, 140.0   # degrees east
LAT_MIN, LAT_MAX = 15.0, 60.0    # degrees north
MINUTES_PER_DEGREE = 60


class TableError(Exception):
    pass


def parse_angle(text, where):
    """Whole minutes of arc from 'D:M' or decimal degrees, rounded to the nearest minute."""
    text = text.strip()
    if ":" in text:
        deg, _, mins = text.partition(":")
        if not (deg.isdigit() and mins.isdigit()):
            raise TableError(f"{where}: bad D:M value {text!r}")
        if int(mins) >= MINUTES_PER_DEGREE:
            raise TableError(f"{where}: minutes out of range in {text!r}")
        return int(deg) * MINUTES_PER_DEGREE + int(mins)
    try:
        value = float(text)
    except ValueError:
        raise TableError(f"{where}: bad number {text!r}") from None
    return round(value * MINUTES_PER_DEGREE)


def check_name(name, where):
    if not name:
        raise TableError(f"{where}: empty name")
    if name != name.strip():
        raise TableError(f"{where}: leading or trailing blank in {name!r}")
    if "=" in name or "\r" in name or "\n" in name:
        raise TableError(f"{where}: {name!r} cannot be an INI key")
    if name[0] in "[;":
        raise TableError(f"{where}: {name!r} starts with '[' or ';'")
    try:
        name.encode("gbk")
    except UnicodeEncodeError:
        raise TableError(f"{where}: {name!r} is not GBK text") from None


def read_table(path):
    """{region: [(city, lon_minutes, lat_minutes), ...]} in table order."""
    table = {region: [] for region in REGIONS}
    seen = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        where = f"{path.name}:{number}"
        fields = line.split("\t")
        if len(fields) != 4:
            raise TableError(f"{where}: expected 4 tab-separated fields, got {len(fields)}")
        region, city, lon_text, lat_text = fields
        if region not in table:
            raise TableError(f"{where}: {region!r} is not a region name")
        check_name(city, where)
        if (region, city) in seen:
            raise TableError(f"{where}: {city} listed twice in {region}")
        seen.add((region, city))
        lon = parse_angle(lon_text, where)
        lat = parse_angle(lat_text, where)
        if not (LON_MIN * MINUTES_PER_DEGREE <= lon <= LON_MAX * MINUTES_PER_DEGREE):
            raise TableError(f"{where}: longitude {lon_text} outside {LON_MIN}-{LON_MAX}")
        if not (LAT_MIN * MINUTES_PER_DEGREE <= lat <= LAT_MAX * MINUTES_PER_DEGREE):
            raise TableError(f"{where}: latitude {lat_text} outside {LAT_MIN}-{LAT_MAX}")
        table[region].append((city, lon, lat))
    empty = [region for region, cities in table.items() if not cities]
    if empty:
        raise TableError(f"{path.name}: no cities for {', '.join(empty)}")
    return table


def degrees_minutes(minutes):
    return f"{minutes // MINUTES_PER_DEGREE}:{minutes % MINUTES_PER_DEGREE}"


def single(value):
    """The value rounded to a 32-bit float, as the program holds coordinates."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def decimal_degrees(minutes):
    deg, mins = divmod(minutes, MINUTES_PER_DEGREE)
    return "%0.2f" % single(deg + mins / MINUTES_PER_DEGREE)


def read_back_dili(value):
    """Coordinates of a dili.ini value, parsed the way the main window parses it."""
    lon_text, _, lat_text = value.partition("*")
    def angle(text):
        deg, _, mins = text.partition(":")
        return single(int(deg) + int(mins) / MINUTES_PER_DEGREE)
    return angle(lon_text), angle(lat_text)


def render(table, format_value):
    lines = []
    for region in REGIONS:
        if lines:
            lines.append("")
        lines.append(f"[{region}]")
        for city, lon, lat in table[region]:
            lines.append(f"{city}={format_value(lon, lat)}")
    return ("\r\n".join(lines) + "\r\n").encode("gbk")


def dili_value(lon, lat):
    value = f"{degrees_minutes(lon)}*{degrees_minutes(lat)}"
    back = read_back_dili(value)
    expected = (single(lon / MINUTES_PER_DEGREE), single(lat / MINUTES_PER_DEGREE))
    if any(abs(a - b) > 1e-4 for a, b in zip(back, expected)):
        raise TableError(f"value {value} does not read back as written")
    return value


def dilipos_value(lon, lat):
    return f"{decimal_degrees(lon)}*{decimal_degrees(lat)}"


def main():
    parser = argparse.ArgumentParser(description="Write cpdat/dili.ini and cpdat/dilipos.ini.")
    parser.add_argument("--check", action="store_true",
                        help="compare with the files on disk instead of writing them")
    parser.add_argument("--source", type=Path, default=SOURCE,
                        help="source table (default: cities.tsv beside this script)")
    parser.add_argument("--out", type=Path, default=REPO / "cpdat",
                        help="output folder (default: the repository's cpdat/)")
    args = parser.parse_args()
    try:
        table = read_table(args.source)
        outputs = {
            "dili.ini": render(table, dili_value),
            "dilipos.ini": render(table, dilipos_value),
        }
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    stale = []
    for name, data in outputs.items():
        path = args.out / name
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print(f"out of date: {', '.join(stale)} (run {Path(__file__).name})", file=sys.stderr)
        return 1
    total = sum(len(cities) for cities in table.values())
    print(f"{total} cities in {len(REGIONS)} regions")
    return 0


if __name__ == "__main__":
    sys.exit(main())

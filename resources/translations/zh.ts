<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
    <context>
        <name>MainWindow</name>
        <message>
            <source>(the UPS does not answer: %1)</source>
            <translation>（UPS 无应答：%1）</translation>
        </message>
        <message>
            <source>readings and status</source>
            <translation>读数和状态</translation>
        </message>
        <message>
            <source>ratings</source>
            <translation>额定值</translation>
        </message>
        <message>
            <source>model and version</source>
            <translation>型号和版本</translation>
        </message>
        <message>
            <source>battery and frequencies</source>
            <translation>电池和频率</translation>
        </message>
        <message>
            <source>UPS status</source>
            <translation>UPS 状态</translation>
        </message>
        <message>
            <source>mains status</source>
            <translation>市电状态</translation>
        </message>
        <message>
            <source>voltages and loads</source>
            <translation>电压和负载</translation>
        </message>
        <message>
            <source>Data View</source>
            <translation>数据视图</translation>
        </message>
        <message>
            <source>Curve View</source>
            <translation>曲线视图</translation>
        </message>
        <message>
            <source>State View</source>
            <translation>状态视图</translation>
        </message>
        <message>
            <source>Rate View</source>
            <translation>额定视图</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>短信</translation>
        </message>
        <message>
            <source>Alarm Prompt Dialog</source>
            <translation>报警提示对话框</translation>
        </message>
        <message>
            <source>MainWindow</source>
            <translation>主窗口</translation>
        </message>
        <message>
            <source>Communicate State</source>
            <translation>通信状态</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>输入电压</translation>
        </message>
        <message>
            <source>Input Abnormal Voltage</source>
            <translation>输入异常电压</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>输出电压</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>负载</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>Battery Voltage</source>
            <translation>电池电压</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>Battery Capacity</source>
            <translation>电池容量</translation>
        </message>
        <message>
            <source>SurplusTime</source>
            <translation>剩余时间</translation>
        </message>
        <message>
            <source>min</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Beeper Alarm</source>
            <translation>蜂鸣器告警</translation>
        </message>
        <message>
            <source>Beeper Close</source>
            <translation>蜂鸣器关闭</translation>
        </message>
        <message>
            <source>Beeper Turn On</source>
            <translation>蜂鸣器开启</translation>
        </message>
        <message>
            <source>Shutdown Active</source>
            <translation>关机激活</translation>
        </message>
        <message>
            <source>Test in Progress</source>
            <translation>正在测试</translation>
        </message>
        <message>
            <source>UPS Type</source>
            <translation>UPS类型</translation>
        </message>
        <message>
            <source>Online</source>
            <translation>在线式</translation>
        </message>
        <message>
            <source>Backup</source>
            <translation>后备式</translation>
        </message>
        <message>
            <source>UPS Status</source>
            <translation>UPS状态</translation>
        </message>
        <message>
            <source>UPS Normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS Fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS Operating Mode</source>
            <translation>UPS工作模式</translation>
        </message>
        <message>
            <source>Inverter Mode</source>
            <translation>逆变模式</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Buck Active</source>
            <translation>降压激活</translation>
        </message>
        <message>
            <source>Battery Low</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Utility Status</source>
            <translation>市电状态</translation>
        </message>
        <message>
            <source>Utility Normal</source>
            <translation>市电正常</translation>
        </message>
        <message>
            <source>Utility Fault</source>
            <translation>市电故障</translation>
        </message>
        <message>
            <source>Rating Voltage</source>
            <translation>额定电压</translation>
        </message>
        <message>
            <source>Rating Current</source>
            <translation>额定电流</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>频率</translation>
        </message>
        <message>
            <source>Manufacturer</source>
            <translation>制造商</translation>
        </message>
        <message>
            <source>UPS Model</source>
            <translation>UPS型号</translation>
        </message>
        <message>
            <source>Version</source>
            <translation>版本</translation>
        </message>
        <message>
            <source>R Phase Input Voltage</source>
            <translation>R相输入电压</translation>
        </message>
        <message>
            <source>S Phase Input Voltage</source>
            <translation>S相输入电压</translation>
        </message>
        <message>
            <source>T Phase Input Voltage</source>
            <translation>T相输入电压</translation>
        </message>
        <message>
            <source>R Phase Bypass Voltage</source>
            <translation>R相旁路电压</translation>
        </message>
        <message>
            <source>S Phase Bypass Voltage</source>
            <translation>S相旁路电压</translation>
        </message>
        <message>
            <source>T Phase Bypass Voltage</source>
            <translation>T相旁路电压</translation>
        </message>
        <message>
            <source>R Phase Output Voltage</source>
            <translation>R相输出电压</translation>
        </message>
        <message>
            <source>S Phase Output Voltage</source>
            <translation>S相输出电压</translation>
        </message>
        <message>
            <source>T Phase Output Voltage</source>
            <translation>T相输出电压</translation>
        </message>
        <message>
            <source>Loading Of R</source>
            <translation>R相负载</translation>
        </message>
        <message>
            <source>Loading Of S</source>
            <translation>S相负载</translation>
        </message>
        <message>
            <source>Loading Of T</source>
            <translation>T相负载</translation>
        </message>
        <message>
            <source>Time Remaining</source>
            <translation>剩余时间</translation>
        </message>
        <message>
            <source>Charge Current</source>
            <translation>充电电流</translation>
        </message>
        <message>
            <source>C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路频率</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>输出频率</translation>
        </message>
        <message>
            <source>Rectifier Status</source>
            <translation>整流器状态</translation>
        </message>
        <message>
            <source>Run Stop</source>
            <translation>停止运行</translation>
        </message>
        <message>
            <source>Operating</source>
            <translation>运行中</translation>
        </message>
        <message>
            <source>Battery Charging Status</source>
            <translation>电池充电状态</translation>
        </message>
        <message>
            <source>Float Charge</source>
            <translation>浮充</translation>
        </message>
        <message>
            <source>Boost Charge</source>
            <translation>均充</translation>
        </message>
        <message>
            <source>System Status</source>
            <translation>系统状态</translation>
        </message>
        <message>
            <source>AC Normal</source>
            <translation>市电正常</translation>
        </message>
        <message>
            <source>Back Up</source>
            <translation>后备</translation>
        </message>
        <message>
            <source>Three in Three out</source>
            <translation>三进三出</translation>
        </message>
        <message>
            <source>Three in One out</source>
            <translation>三进单出</translation>
        </message>
        <message>
            <source>Low Battery</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Low Battery Shutdown</source>
            <translation>电池低压关机</translation>
        </message>
        <message>
            <source>Rectifier Rotation Error</source>
            <translation>整流器相序错误</translation>
        </message>
        <message>
            <source>Inverter Status</source>
            <translation>逆变器状态</translation>
        </message>
        <message>
            <source>Static Switch Status</source>
            <translation>静态开关状态</translation>
        </message>
        <message>
            <source>Bypass AC Status</source>
            <translation>旁路交流状态</translation>
        </message>
        <message>
            <source>Abnormal</source>
            <translation>异常</translation>
        </message>
        <message>
            <source>Normal</source>
            <translation>正常</translation>
        </message>
        <message>
            <source>Bypass Breaker Status</source>
            <translation>旁路断路器状态</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>断开</translation>
        </message>
        <message>
            <source>On</source>
            <translation>闭合</translation>
        </message>
        <message>
            <source>Bypass Frequency Fail</source>
            <translation>旁路频率异常</translation>
        </message>
        <message>
            <source>Short Circuit Shutdown</source>
            <translation>短路关机</translation>
        </message>
        <message>
            <source>Over Temperature Shutdown</source>
            <translation>过温关机</translation>
        </message>
        <message>
            <source>Fail Shutdown</source>
            <translation>故障关机</translation>
        </message>
        <message>
            <source>Over Load Shutdown</source>
            <translation>过载关机</translation>
        </message>
        <message>
            <source>Bypass Breaker on Shutdown</source>
            <translation>旁路断路器闭合关机</translation>
        </message>
        <message>
            <source>High DC Shutdown</source>
            <translation>直流过压关机</translation>
        </message>
        <message>
            <source>EPO</source>
            <translation>紧急关机</translation>
        </message>
        <message>
            <source>Fail</source>
            <translation>故障</translation>
        </message>
        <message>
            <source>Rect. Voltage</source>
            <translation>整流电压</translation>
        </message>
        <message>
            <source>Rect. Frequency</source>
            <translation>整流频率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路电压</translation>
        </message>
        <message>
            <source>Power Rating</source>
            <translation>额定功率</translation>
        </message>
        <message>
            <source>Buzzer alarm close</source>
            <translation>蜂鸣器告警关闭</translation>
        </message>
        <message>
            <source>Buzzer alarm turn on</source>
            <translation>蜂鸣器告警开启</translation>
        </message>
        <message>
            <source>Shutdown mode inactive</source>
            <translation>关机模式解除</translation>
        </message>
        <message>
            <source>Shutdown mode active</source>
            <translation>关机模式激活</translation>
        </message>
        <message>
            <source>Test in progress disappeared</source>
            <translation>测试结束</translation>
        </message>
        <message>
            <source>Test in progress happen</source>
            <translation>测试开始</translation>
        </message>
        <message>
            <source>Online UPS</source>
            <translation>在线式UPS</translation>
        </message>
        <message>
            <source>Backup UPS</source>
            <translation>后备式UPS</translation>
        </message>
        <message>
            <source>UPS normal</source>
            <translation>UPS正常</translation>
        </message>
        <message>
            <source>UPS fault</source>
            <translation>UPS故障</translation>
        </message>
        <message>
            <source>UPS inverter mode</source>
            <translation>UPS逆变模式</translation>
        </message>
        <message>
            <source>UPS bypass mode</source>
            <translation>UPS旁路模式</translation>
        </message>
        <message>
            <source>Battery voltage normal</source>
            <translation>电池电压正常</translation>
        </message>
        <message>
            <source>Battery voltage low</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Utility supply normal</source>
            <translation>市电供电正常</translation>
        </message>
        <message>
            <source>Utility supply fault</source>
            <translation>市电供电故障</translation>
        </message>
        <message>
            <source> </source>
            <translation> </translation>
        </message>
        <message>
            <source>Rectifier run stop</source>
            <translation>整流器停止运行</translation>
        </message>
        <message>
            <source>Rectifier operating</source>
            <translation>整流器运行</translation>
        </message>
        <message>
            <source>Battery float charge</source>
            <translation>电池浮充</translation>
        </message>
        <message>
            <source>Battery boost charge</source>
            <translation>电池均充</translation>
        </message>
        <message>
            <source>Systen AC normal</source>
            <translation>系统市电正常</translation>
        </message>
        <message>
            <source>System backup up</source>
            <translation>系统后备供电</translation>
        </message>
        <message>
            <source>Three in three out</source>
            <translation>三进三出</translation>
        </message>
        <message>
            <source>Three in one out</source>
            <translation>三进单出</translation>
        </message>
        <message>
            <source>Battery normal</source>
            <translation>电池正常</translation>
        </message>
        <message>
            <source>Low battery</source>
            <translation>电池电压低</translation>
        </message>
        <message>
            <source>Low battery shutdown disappeared</source>
            <translation>电池低压关机解除</translation>
        </message>
        <message>
            <source>Low battery shutdown happen</source>
            <translation>电池低压关机</translation>
        </message>
        <message>
            <source>Rectifier rotation error disappeared</source>
            <translation>整流器相序错误解除</translation>
        </message>
        <message>
            <source>Rectifier rotation error happen</source>
            <translation>整流器相序错误</translation>
        </message>
        <message>
            <source>Inverter run stop</source>
            <translation>逆变器停止运行</translation>
        </message>
        <message>
            <source>Inverter operating</source>
            <translation>逆变器运行</translation>
        </message>
        <message>
            <source>Static switch in bypass mode</source>
            <translation>静态开关处于旁路</translation>
        </message>
        <message>
            <source>Static switch in inverter mode</source>
            <translation>静态开关处于逆变</translation>
        </message>
        <message>
            <source>Bypass AC abnormal</source>
            <translation>旁路交流异常</translation>
        </message>
        <message>
            <source>Bypass AC normal</source>
            <translation>旁路交流正常</translation>
        </message>
        <message>
            <source>Bypass breaker open</source>
            <translation>旁路断路器断开</translation>
        </message>
        <message>
            <source>Bypass breaker on</source>
            <translation>旁路断路器闭合</translation>
        </message>
        <message>
            <source>Bypass frequency normal</source>
            <translation>旁路频率正常</translation>
        </message>
        <message>
            <source>Bypass frequency abnormal</source>
            <translation>旁路频率异常</translation>
        </message>
        <message>
            <source>Short circuit shutdown disappeared</source>
            <translation>短路关机解除</translation>
        </message>
        <message>
            <source>Short circuit shutdown happen</source>
            <translation>短路关机</translation>
        </message>
        <message>
            <source>Over temperature shutdown disappeared</source>
            <translation>过温关机解除</translation>
        </message>
        <message>
            <source>Over temperature shutdown happen</source>
            <translation>过温关机</translation>
        </message>
        <message>
            <source>Fail shutdown disappeared</source>
            <translation>故障关机解除</translation>
        </message>
        <message>
            <source>Fail shutdown happen</source>
            <translation>故障关机</translation>
        </message>
        <message>
            <source>Over load shutdown disappeared</source>
            <translation>过载关机解除</translation>
        </message>
        <message>
            <source>Over load shutdown happen</source>
            <translation>过载关机</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown disappeared</source>
            <translation>旁路断路器闭合关机解除</translation>
        </message>
        <message>
            <source>Bypass breaker on shutdown happen</source>
            <translation>旁路断路器闭合关机</translation>
        </message>
        <message>
            <source>High DC disappeared</source>
            <translation>直流过压解除</translation>
        </message>
        <message>
            <source>High DC happen</source>
            <translation>直流过压</translation>
        </message>
        <message>
            <source>EPO disappeared</source>
            <translation>紧急关机解除</translation>
        </message>
        <message>
            <source>EPO happen</source>
            <translation>紧急关机</translation>
        </message>
        <message>
            <source>Utility normal</source>
            <translation>市电正常</translation>
        </message>
        <message>
            <source>Utility fail</source>
            <translation>市电故障</translation>
        </message>
        <message>
            <source>Shutdown inactive</source>
            <translation>关机解除</translation>
        </message>
        <message>
            <source>Shutdown active</source>
            <translation>关机激活</translation>
        </message>
        <message>
            <source>Battery test command</source>
            <translation>电池测试命令</translation>
        </message>
        <message>
            <source>Buzzer close command</source>
            <translation>蜂鸣器关闭命令</translation>
        </message>
        <message>
            <source>Cancel test command</source>
            <translation>取消测试命令</translation>
        </message>
        <message>
            <source>Cancel shutdown command</source>
            <translation>取消关机命令</translation>
        </message>
        <message>
            <source>UPS shutdown command</source>
            <translation>UPS关机命令</translation>
        </message>
        <message>
            <source>UPS standby command</source>
            <translation>UPS待机命令</translation>
        </message>
        <message>
            <source>Schedule start UPS command</source>
            <translation>定时开启UPS命令</translation>
        </message>
        <message>
            <source>Schedule shutdown UPS command</source>
            <translation>定时关闭UPS命令</translation>
        </message>
        <message>
            <source>Schedule test command</source>
            <translation>定时测试命令</translation>
        </message>
        <message>
            <source>UPS connected</source>
            <translation>UPS已连接</translation>
        </message>
        <message>
            <source>UPS unconnected</source>
            <translation>UPS未连接</translation>
        </message>
        <message>
            <source>This is test SMS!</source>
            <translation>这是测试短信!</translation>
        </message>
        <message>
            <source>This is test Email</source>
            <translation>这是测试邮件</translation>
        </message>
        <message>
            <source>Shutdown OS</source>
            <translation>关闭操作系统</translation>
        </message>
        <message>
            <source>Open Failed</source>
            <translation>打开失败</translation>
        </message>
        <message>
            <source>Communication port closed</source>
            <translation>通信端口已关闭</translation>
        </message>
        <message>
            <source>COM open failed, modem is disconnected</source>
            <translation>串口打开失败,调制解调器未连接</translation>
        </message>
        <message>
            <source>Modem connection failed</source>
            <translation>调制解调器连接失败</translation>
        </message>
        <message>
            <source>Modem successful connection</source>
            <translation>调制解调器连接成功</translation>
        </message>
        <message>
            <source>Start up UPS</source>
            <translation>开启UPS</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>关闭操作系统和UPS</translation>
        </message>
        <message>
            <source>UPS self-test until battery voltage low</source>
            <translation>UPS自检至电池电压低</translation>
        </message>
        <message>
            <source>UPS self-test for 10 seconds</source>
            <translation>UPS自检10秒</translation>
        </message>
        <message>
            <source>UPS self-test for</source>
            <translation>UPS自检</translation>
        </message>
        <message>
            <source>Minutes</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>每周</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Number of cells</source>
            <translation>电池节数</translation>
        </message>
        <message>
            <source>Group of cells</source>
            <translation>电池组数</translation>
        </message>
        <message>
            <source>Number of Single Cells</source>
            <translation>单体电池节数</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>电池安装日期</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>电池额定容量(Ah)</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS功率(KVA)</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>单体电池高压(V)</translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>单体电池低压终止电压(V)</translation>
        </message>
        <message>
            <source>Single Battery End of Discharge Voltage(V)</source>
            <translation>单体电池放电终止电压(V)</translation>
        </message>
        <message>
            <source>Single Battery Full Charge Voltage(V)</source>
            <translation>单体电池充满电压(V)</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>参数设置</translation>
        </message>
        <message>
            <source>Schedule</source>
            <translation>定时计划</translation>
        </message>
        <message>
            <source>Log File</source>
            <translation>日志文件</translation>
        </message>
        <message>
            <source>Close File</source>
            <translation>关机记录</translation>
        </message>
        <message>
            <source>Schedule management</source>
            <translation>日程管理</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS 控制</translation>
        </message>
        <message>
            <source>Control</source>
            <translation>UPS控制</translation>
        </message>
        <message>
            <source>About</source>
            <translation>关于</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;No Communication&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;无通信&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=yellow&gt;Connecting&lt;/font&gt;</source>
            <translation>&lt;font color=yellow&gt;正在连接&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Communication Failure&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;通信失败&lt;/font&gt;</translation>
        </message>
        <message>
            <source>&lt;font color=red&gt;Open Failed&lt;/font&gt;</source>
            <translation>&lt;font color=red&gt;打开失败&lt;/font&gt;</translation>
        </message>
        <message>
            <source>Battery Discharge Time</source>
            <translation>电池放电时间</translation>
        </message>
        <message>
            <source>Shutdown OS Countdown</source>
            <translation>关闭操作系统倒计时</translation>
        </message>
        <message>
            <source>Battery Remaining Time</source>
            <translation>电池剩余时间</translation>
        </message>
        <message>
            <source>Run Time:</source>
            <translation>运行时间:</translation>
        </message>
        <message>
            <source>Port:COM</source>
            <translation>端口:COM</translation>
        </message>
        <message>
            <source>Port:USB</source>
            <translation>端口:USB</translation>
        </message>
        <message>
            <source>Port:</source>
            <translation>端口:</translation>
        </message>
        <message>
            <source>Run time:</source>
            <translation>运行时间:</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>串口关闭</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>串口打开失败</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>调制解调器连接失败</translation>
        </message>
        <message>
            <source>Modem connection is successful</source>
            <translation>调制解调器连接成功</translation>
        </message>
        <message>
            <source>SMS:</source>
            <translation>短信:</translation>
        </message>
        <message>
            <source>Minimize(&amp;N)</source>
            <translation>最小化(&amp;N)</translation>
        </message>
        <message>
            <source>About(&amp;A)</source>
            <translation>关于(&amp;A)</translation>
        </message>
        <message>
            <source>Resume(&amp;R)</source>
            <translation>恢复(&amp;R)</translation>
        </message>
        <message>
            <source>Exit(&amp;Q)</source>
            <translation>退出(&amp;Q)</translation>
        </message>
        <message>
            <source>Exit</source>
            <translation>退出</translation>
        </message>
        <message>
            <source>Do you want to exit %1?</source>
            <translation>您确定要退出 %1?</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
        <message>
            <source>The shutdown countdown of the UPS on %1 ended: the link was restarted.</source>
            <translation>UPS（%1）的关机倒计时已结束：通讯已重新启动。</translation>
        </message>
        <message>
            <source>Not sent to the UPS on %1, as the link was restarted: %2.</source>
            <translation>由于通讯已重新启动，未发送到 UPS（%1）：%2。</translation>
        </message>
        <message>
            <source>The queued shutdown was dropped: the OS shutdown was switched off.</source>
            <translation>已丢弃排队的关机命令：已停用关闭操作系统。</translation>
        </message>
        <message>
            <source>the computer was still running %1 minutes after the shutdown command had succeeded</source>
            <translation>关机命令成功 %1 分钟后计算机仍在运行</translation>
        </message>
        <message>
            <source>The OS could not be shut down: %1</source>
            <translation>无法关闭操作系统：%1</translation>
        </message>
        <message>
            <source>Warning</source>
            <translation>警告</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>QObject</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The application is running!</source>
            <translation>程序已经在运行!</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be opened: %2</source>
            <translation>无法打开锁文件 %1：%2</translation>
        </message>
        <message>
            <source>The lock file %1 cannot be locked: %2</source>
            <translation>无法锁定锁文件 %1：%2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>SmartHomeMsg</name>
        <message>
            <source>Widget</source>
            <translation>窗口</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Close</source>
            <translation>关闭</translation>
        </message>
        <message>
            <source>Shutdown the OS Countdown:</source>
            <translation>关闭操作系统倒计时:</translation>
        </message>
        <message>
            <source>%1:%2:%3</source>
            <translation>%1:%2:%3</translation>
        </message>
    </context>
    <context>
        <name>Wizard</name>
        <message>
            <source>Wizard</source>
            <translation>向导</translation>
        </message>
        <message>
            <source>TextLabel</source>
            <translation>TextLabel</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>监控模式:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信端口:</translation>
        </message>
        <message>
            <source>Number of Cells:</source>
            <translation>电池节数:</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(输入范围:1~99)</translation>
        </message>
        <message>
            <source>Setup Wizard</source>
            <translation>设置向导</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>单相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>单相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>This wizard is used to configure parameters of the communication and the number of cells, click %1 to continue.</source>
            <translation>本向导用于设置通信参数和电池节数，请点击“%1”继续。</translation>
        </message>
        <message>
            <source>To set a specific function or parameters in detail, please click the button above the relevant section.</source>
            <translation>如需详细设置某项功能或参数,请点击上方相应的按钮。</translation>
        </message>
        <message>
            <source>Communication protocols including single-phase serial protocol,three-phase serial protocol, our company single-phase USB protocol,our company three-phase USB protocol,Quorral single-phase USB protocol.</source>
            <translation>通信协议包括单相串口协议、三相串口协议、本公司单相USB协议、本公司三相USB协议和Quorral单相USB协议。</translation>
        </message>
        <message>
            <source>For on-line machine, you need to set the number of batteries to get the total battery voltage section.</source>
            <translation>对于在线式UPS,需要设置电池节数以计算电池总电压。</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2. Nothing was changed.</source>
            <translation>无法将设置保存到 %1：%2。未做任何更改。</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1. Nothing was changed.</source>
            <translation>无法保存设置：%1。未做任何更改。</translation>
        </message>
        <message>
            <source>The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check them in the settings, under "Events Setting".</source>
            <translation>邮件和短信的事件选择已按含义转到新的 UPS 类型：市电故障仍为市电故障，电池电压低仍为电池电压低。新类型中没有对应事件的选择不再勾选。请在设置的“事件设置”中检查。</translation>
        </message>
    </context>
    <context>
        <name>ParamSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Tab 1</source>
            <translation>标签 1</translation>
        </message>
        <message>
            <source>Tab 2</source>
            <translation>标签 2</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Public Param</source>
            <translation>公共参数</translation>
        </message>
        <message>
            <source>Shutdown</source>
            <translation>关机</translation>
        </message>
        <message>
            <source>Email</source>
            <translation>邮件</translation>
        </message>
        <message>
            <source>SMS</source>
            <translation>短信</translation>
        </message>
        <message>
            <source>Battery Management</source>
            <translation>电池管理</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The SMS communication port and the UPS communication port can't be same !</source>
            <translation>短信通信端口和UPS通信端口不能相同!</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>参数设置</translation>
        </message>
        <message>
            <source>The account and password of mail can not be empty!</source>
            <translation>邮件的账号和密码不能为空!</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2.

Nothing was saved; the settings files are as they were.</source>
            <translation>无法将设置保存到 %1：%2。

未保存任何内容；设置文件保持不变。</translation>
        </message>
        <message>
            <source>The settings could not be saved to %1: %2.

These files could not be put back as they were: %3</source>
            <translation>无法将设置保存到 %1：%2。

以下文件无法恢复原状：%3</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1.

Nothing was saved; the settings files are as they were.</source>
            <translation>无法保存设置：%1。

未保存任何内容；设置文件保持不变。</translation>
        </message>
        <message>
            <source>The settings could not be saved: %1.

These files could not be put back as they were: %2</source>
            <translation>无法保存设置：%1。

以下文件无法恢复原状：%2</translation>
        </message>
    </context>
    <context>
        <name>SysSetDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Communication Port</source>
            <translation>通信端口</translation>
        </message>
        <message>
            <source>Monitor Mode:</source>
            <translation>监控模式:</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信端口:</translation>
        </message>
        <message>
            <source>Public Parameters</source>
            <translation>公共参数</translation>
        </message>
        <message>
            <source>Automatically Start</source>
            <translation>开机自动启动</translation>
        </message>
        <message>
            <source>Automatic Startup,Running in the Tray.</source>
            <translation>自动启动时在托盘中运行。</translation>
        </message>
        <message>
            <source>Pop-up Alarm Box, Interval Time:</source>
            <translation>弹出告警框,间隔时间:</translation>
        </message>
        <message>
            <source>Sec</source>
            <translation>秒</translation>
        </message>
        <message>
            <source>(Minimum:10s)</source>
            <translation>(最小:10秒)</translation>
        </message>
        <message>
            <source>Data Record Time:</source>
            <translation>数据记录时间:</translation>
        </message>
        <message>
            <source>(Minimum:30s)</source>
            <translation>(最小:30秒)</translation>
        </message>
        <message>
            <source>Close UPS Warning Time:</source>
            <translation>关闭UPS预警时间:</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>分</translation>
        </message>
        <message>
            <source>Configurations</source>
            <translation>配置</translation>
        </message>
        <message>
            <source>Switching Interface Language(Need to Restart)</source>
            <translation>切换界面语言(需要重启)</translation>
        </message>
        <message>
            <source>English</source>
            <translation>English</translation>
        </message>
        <message>
            <source>Simplified Chinese</source>
            <translation>简体中文</translation>
        </message>
        <message>
            <source>Traditional Chinese</source>
            <translation>繁体中文</translation>
        </message>
        <message>
            <source>Japanese</source>
            <translation>日本語</translation>
        </message>
        <message>
            <source>Import External Settings File(Need to Restart):</source>
            <translation>导入外部配置文件(需要重启):</translation>
        </message>
        <message>
            <source>Browse</source>
            <translation>浏览</translation>
        </message>
        <message>
            <source>Export Settings to File:</source>
            <translation>导出配置到文件:</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Restore Default Settings(Need to Restart):</source>
            <translation>恢复默认设置(需要重启):</translation>
        </message>
        <message>
            <source>Confirm</source>
            <translation>确认</translation>
        </message>
        <message>
            <source>Single-phase UPS(COM)</source>
            <translation>单相UPS(COM)</translation>
        </message>
        <message>
            <source>Three-Phase UPS(COM)</source>
            <translation>三相UPS(COM)</translation>
        </message>
        <message>
            <source>Single-phase UPS(USB)</source>
            <translation>单相UPS(USB)</translation>
        </message>
        <message>
            <source>Three-phase UPS(USB)</source>
            <translation>三相UPS(USB)</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The e-mail and SMS event choices were carried over to the new UPS family: a utility failure stays a utility failure, a low battery a low battery. A choice the new family has no event for is no longer ticked. Check them under "Events Setting".</source>
            <translation>邮件和短信的事件选择已按含义转到新的 UPS 类型：市电故障仍为市电故障，电池电压低仍为电池电压低。新类型中没有对应事件的选择不再勾选。请在“事件设置”中检查。</translation>
        </message>
    </context>
    <context>
        <name>data_thread</name>
        <message>
            <source>Log file %1 cannot be used (%2) and cannot be moved aside (%3); its rows wait.</source>
            <translation>日志文件 %1 无法使用(%2),且无法移到一旁(%3);其记录继续等待。</translation>
        </message>
        <message>
            <source>Log file %1 cannot be used (%2); it was moved aside as %3 and a new file was started.</source>
            <translation>日志文件 %1 无法使用(%2);已将其移到一旁并改名为 %3,并新建了文件。</translation>
        </message>
        <message>
            <source>Log row %1 dropped: %2 refuses it (%3).</source>
            <translation>日志记录 %1 已丢弃:%2 拒绝写入该记录(%3)。</translation>
        </message>
    </context>
    <context>
        <name>ShutDownSystem</name>
        <message>
            <source>the shutdown command could not be run (%1)</source>
            <translation>无法运行关机命令（%1）</translation>
        </message>
        <message>
            <source>the shutdown command did not finish within %1 s</source>
            <translation>关机命令未在 %1 秒内结束</translation>
        </message>
        <message>
            <source>the shutdown command crashed</source>
            <translation>关机命令崩溃</translation>
        </message>
        <message>
            <source>the shutdown command exited with status %1</source>
            <translation>关机命令以状态 %1 退出</translation>
        </message>
    </context>
    <context>
        <name>serial</name>
        <message>
            <source>The queued shutdown was dropped: the UPS says the mains are on.</source>
            <translation>已丢弃排队的关机命令：UPS 报告市电已恢复。</translation>
        </message>
        <message>
            <source>The UPS could not be sent its command: %1</source>
            <translation>无法向 UPS 发送命令：%1</translation>
        </message>
        <message>
            <source>the port cannot be opened (check the cable and the port in the settings)</source>
            <translation>无法打开端口（请检查线缆和设置中的端口）</translation>
        </message>
        <message>
            <source>writing to the port failed (check the cable)</source>
            <translation>写入端口失败（请检查线缆）</translation>
        </message>
        <message>
            <source>the USB UPS cannot be found (check the cable)</source>
            <translation>找不到 USB UPS（请检查线缆）</translation>
        </message>
        <message>
            <source>writing to the USB UPS failed (check the cable)</source>
            <translation>写入 USB UPS 失败（请检查线缆）</translation>
        </message>
        <message>
            <source>the USB UPS did not answer the request (check the cable)</source>
            <translation>USB UPS 未应答该请求（请检查线缆）</translation>
        </message>
        <message>
            <source>the request's length %1 is outside what the UPS can be asked (%2 to %3)</source>
            <translation>请求长度 %1 超出 UPS 可接受的范围（%2 至 %3）</translation>
        </message>
    </context>
    <context>
        <name>DataChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>DynamicChart</name>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>RTSingleGraphForm</name>
        <message>
            <source>%</source>
            <translation>%</translation>
        </message>
        <message>
            <source>C</source>
            <translation>°C</translation>
        </message>
        <message>
            <source>Hz</source>
            <translation>Hz</translation>
        </message>
    </context>
    <context>
        <name>RTThreeGraphForm</name>
        <message>
            <source>Input</source>
            <translation>输入</translation>
        </message>
        <message>
            <source>Output</source>
            <translation>输出</translation>
        </message>
        <message>
            <source>Bypass</source>
            <translation>旁路</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>负载</translation>
        </message>
        <message>
            <source>Input Information</source>
            <translation>输入信息</translation>
        </message>
        <message>
            <source>Output Information</source>
            <translation>输出信息</translation>
        </message>
        <message>
            <source>Bypass Information</source>
            <translation>旁路信息</translation>
        </message>
        <message>
            <source>Load Level</source>
            <translation>负载</translation>
        </message>
    </context>
    <context>
        <name>RDSingleForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>无通信</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在连接</translation>
        </message>
        <message>
            <source>Successful Communication</source>
            <translation>通信成功</translation>
        </message>
        <message>
            <source>Communication Failure</source>
            <translation>通信失败</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在断开</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状态</translation>
        </message>
    </context>
    <context>
        <name>RDThreeForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Input Voltage</source>
            <translation>输入电压</translation>
        </message>
        <message>
            <source>Input Frequency</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>Output Voltage</source>
            <translation>输出电压</translation>
        </message>
        <message>
            <source>Load Percentage</source>
            <translation>负载百分比</translation>
        </message>
        <message>
            <source>Output Frequency</source>
            <translation>输出频率</translation>
        </message>
        <message>
            <source>Bypass Voltage</source>
            <translation>旁路电压</translation>
        </message>
        <message>
            <source>Bypass Frequency</source>
            <translation>旁路频率</translation>
        </message>
    </context>
    <context>
        <name>RTStateForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>No Communication</source>
            <translation>无通信</translation>
        </message>
        <message>
            <source>Connecting</source>
            <translation>正在连接</translation>
        </message>
        <message>
            <source>Successful</source>
            <translation>成功</translation>
        </message>
        <message>
            <source>Failed</source>
            <translation>失败</translation>
        </message>
        <message>
            <source>Disconnecting</source>
            <translation>正在断开</translation>
        </message>
        <message>
            <source>Status</source>
            <translation>状态</translation>
        </message>
        <message>
            <source>Alarm</source>
            <translation>告警</translation>
        </message>
        <message>
            <source>Communication status</source>
            <translation>通信状态</translation>
        </message>
        <message>
            <source>Battery Status</source>
            <translation>电池状态</translation>
        </message>
        <message>
            <source>Bypass Mode</source>
            <translation>旁路模式</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>电池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市电模式</translation>
        </message>
        <message>
            <source>Battery Normal</source>
            <translation>电池正常</translation>
        </message>
    </context>
    <context>
        <name>RateForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>设备信息</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>额定信息</translation>
        </message>
        <message>
            <source>Output Source</source>
            <translation>输出来源</translation>
        </message>
        <message>
            <source>Battery Mode</source>
            <translation>电池模式</translation>
        </message>
        <message>
            <source>Line Mode</source>
            <translation>市电模式</translation>
        </message>
    </context>
    <context>
        <name>ThreeRateForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Device Information</source>
            <translation>设备信息</translation>
        </message>
        <message>
            <source>Rate Information</source>
            <translation>额定信息</translation>
        </message>
    </context>
    <context>
        <name>BatterySetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Tip:Used to calculate the battery remaining capacity and remaining time</source>
            <translation>提示:用于计算电池剩余容量和剩余时间</translation>
        </message>
        <message>
            <source>Group of Cells</source>
            <translation>电池组数</translation>
        </message>
        <message>
            <source>(Input Range:1~99)</source>
            <translation>(输入范围:1~99)</translation>
        </message>
        <message>
            <source>Number of Cells</source>
            <translation>电池节数</translation>
        </message>
        <message>
            <source>Enable Battery Management</source>
            <translation>启用电池管理</translation>
        </message>
        <message>
            <source>Basic Parameter</source>
            <translation>基本参数</translation>
        </message>
        <message>
            <source>UPS Power(KVA)</source>
            <translation>UPS功率(KVA)</translation>
        </message>
        <message>
            <source>(Input Range:0.1~1000)</source>
            <translation>(输入范围:0.1~1000)</translation>
        </message>
        <message>
            <source>Battery Rated Capacity(Ah)</source>
            <translation>电池额定容量(Ah)</translation>
        </message>
        <message>
            <source>(Input Range:1~250)</source>
            <translation>(输入范围:1~250)</translation>
        </message>
        <message>
            <source>Date of Battery Installation</source>
            <translation>电池安装日期</translation>
        </message>
        <message>
            <source>(YYYY/MM/DD)</source>
            <translation>(年/月/日)</translation>
        </message>
        <message>
            <source>Cell Battery Full Charge Voltage(V)</source>
            <translation>单节电池充满电压(V)</translation>
        </message>
        <message>
            <source>(Input Range:0.01~99.99) </source>
            <translation>(输入范围:0.01~99.99) </translation>
        </message>
        <message>
            <source>Cell Battery End of Discharge Voltage(V)</source>
            <translation>单节电池放电终止电压(V)</translation>
        </message>
        <message>
            <source>Constant Current Discharge Table</source>
            <translation>恒流放电表</translation>
        </message>
        <message>
            <source>Default</source>
            <translation>默认</translation>
        </message>
        <message>
            <source>User-Defined</source>
            <translation>用户自定义</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
    </context>
    <context>
        <name>BatteryTableForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Cell Hight Voltage(V)</source>
            <translation>单节高截止电压(V)</translation>
        </message>
        <message>
            <source>(Input Range:0.01~99.99) </source>
            <translation>(输入范围:0.01~99.99) </translation>
        </message>
        <message>
            <source>Cell Low Terminate Voltage(V)</source>
            <translation>单节低截止电压(V)</translation>
        </message>
        <message>
            <source>Constant Current Discharge Table</source>
            <translation>恒流放电表</translation>
        </message>
        <message>
            <source>Time</source>
            <translation>时间</translation>
        </message>
        <message>
            <source>Battery Hight Current</source>
            <translation>电池高截止电流</translation>
        </message>
        <message>
            <source>Battery Low Terminate Current</source>
            <translation>电池低截止电流</translation>
        </message>
        <message>
            <source>15min</source>
            <translation>15分钟</translation>
        </message>
        <message>
            <source>30min</source>
            <translation>30分钟</translation>
        </message>
        <message>
            <source>60min</source>
            <translation>60分钟</translation>
        </message>
        <message>
            <source>90min</source>
            <translation>90分钟</translation>
        </message>
        <message>
            <source>2hrs</source>
            <translation>2小时</translation>
        </message>
        <message>
            <source>3hrs</source>
            <translation>3小时</translation>
        </message>
        <message>
            <source>4hrs</source>
            <translation>4小时</translation>
        </message>
        <message>
            <source>5hrs</source>
            <translation>5小时</translation>
        </message>
        <message>
            <source>6hrs</source>
            <translation>6小时</translation>
        </message>
        <message>
            <source>8hrs</source>
            <translation>8小时</translation>
        </message>
        <message>
            <source>10hrs</source>
            <translation>10小时</translation>
        </message>
        <message>
            <source>20hrs</source>
            <translation>20小时</translation>
        </message>
        <message>
            <source>If there is no corresponding parameter, use the value 0</source>
            <translation>如无对应参数,请填0</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
    </context>
    <context>
        <name>BlobEditer</name>
        <message>
            <source>Binary data</source>
            <translation>二进制数据</translation>
        </message>
    </context>
    <context>
        <name>AboutDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>&lt;u&gt;User Manual&lt;/u&gt;</source>
            <translation>&lt;u&gt;用户手册&lt;/u&gt;</translation>
        </message>
        <message>
            <source>Quick Set</source>
            <translation>快速设置</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>SysSetDialog</name>
        <message>
            <source>Parameter Settings</source>
            <translation>参数设置</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Yes</source>
            <translation>是</translation>
        </message>
        <message>
            <source>No</source>
            <translation>否</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Configuration File(*.zip)</source>
            <translation>配置文件(*.zip)</translation>
        </message>
        <message>
            <source>The current configuration will be lost if restore default configuration,confirm to continue?</source>
            <translation>恢复默认配置将丢失当前配置，确认继续吗？</translation>
        </message>
        <message>
            <source>The current configuration will be lost  if use this configuration file,confirm to continue?</source>
            <translation>使用此配置文件将丢失当前配置，确认继续吗？</translation>
        </message>
        <message>
            <source>The imported settings run this command before the computer shuts down:

%1

Keep the external program switched on?</source>
            <translation>导入的设置会在计算机关机前运行以下命令：

%1

保持启用外部程序吗？</translation>
        </message>
        <message>
            <source>The imported settings hold UPS commands that are sent to the UPS at every start:

%1

Import them?</source>
            <translation>导入的设置包含每次启动时发送给 UPS 的命令：

%1

导入这些命令吗？</translation>
        </message>
        <message>
            <source>(the commands could not be read)</source>
            <translation>（无法读取这些命令）</translation>
        </message>
    </context>
    <context>
        <name>SettingsArchive</name>
        <message>
            <source>The archive's file "%1" could not be unpacked: %2.</source>
            <translation>存档中的文件“%1”无法解压：%2。</translation>
        </message>
        <message>
            <source>The settings folder could not be written (%1); it was left as it was.</source>
            <translation>无法写入设置文件夹（%1）；它保持原样。</translation>
        </message>
        <message>
            <source>The settings file %1 could not be read: %2.</source>
            <translation>无法读取设置文件 %1：%2。</translation>
        </message>
        <message>
            <source>The archive %1 could not be written: %2.</source>
            <translation>无法写入存档文件 %1：%2。</translation>
        </message>
        <message>
            <source>No archive name was given.</source>
            <translation>未指定存档文件名。</translation>
        </message>
        <message>
            <source>There are no settings files to export.</source>
            <translation>没有可导出的设置文件。</translation>
        </message>
        <message>
            <source>The archive %1 could not be created.</source>
            <translation>无法创建存档文件 %1。</translation>
        </message>
        <message>
            <source>The archive %1 could not be written.</source>
            <translation>无法写入存档文件 %1。</translation>
        </message>
        <message>
            <source>The settings file %1 could not be packed.</source>
            <translation>无法打包设置文件 %1。</translation>
        </message>
        <message>
            <source>%1 is not a settings archive or could not be read.</source>
            <translation>%1 不是设置存档文件，或无法读取。</translation>
        </message>
        <message>
            <source>The archive %1 is damaged.</source>
            <translation>存档文件 %1 已损坏。</translation>
        </message>
        <message>
            <source>The archive holds "%1", which lies outside the settings folder.</source>
            <translation>存档中的“%1”位于设置文件夹之外。</translation>
        </message>
        <message>
            <source>The archive holds "%1", a symbolic link.</source>
            <translation>存档中的“%1”是符号链接。</translation>
        </message>
        <message>
            <source>The archive holds "%1", which is too large for a settings file.</source>
            <translation>存档中的“%1”太大，不是设置文件。</translation>
        </message>
        <message>
            <source>The archive is too large for a settings archive.</source>
            <translation>该存档太大，不是设置存档。</translation>
        </message>
        <message>
            <source>The archive %1 holds no settings files.</source>
            <translation>存档文件 %1 中没有设置文件。</translation>
        </message>
        <message>
            <source>command %1, parameter %2</source>
            <translation>命令 %1，参数 %2</translation>
        </message>
        <message>
            <source>The archive's file "%1" clashes with a folder or file in the settings folder.</source>
            <translation>存档中的文件“%1”与设置文件夹中的文件夹或文件冲突。</translation>
        </message>
        <message>
            <source>The settings folder could not be written.</source>
            <translation>无法写入设置文件夹。</translation>
        </message>
        <message>
            <source>The settings folder could not be written; it was left as it was.</source>
            <translation>无法写入设置文件夹；其内容保持不变。</translation>
        </message>
        <message>
            <source>These settings files could not be deleted: %1</source>
            <translation>以下设置文件无法删除：%1</translation>
        </message>
        <message>
            <source>The archive holds %1 entries; a settings archive holds at most %2.</source>
            <translation>存档中有 %1 个条目；设置存档最多只能有 %2 个。</translation>
        </message>
        <message>
            <source>The archive holds "%1", more than %2 folders deep.</source>
            <translation>存档中的“%1”所在的文件夹层级超过 %2 层。</translation>
        </message>
        <message>
            <source>The archive %1 is damaged: "%2" does not read back as it was packed.</source>
            <translation>存档文件 %1 已损坏：“%2”无法按打包时的内容读出。</translation>
        </message>
        <message>
            <source>The archive's file "%1" would be written through the symbolic link "%2" in the settings folder.</source>
            <translation>存档中的文件“%1”将通过设置文件夹中的符号链接“%2”写入。</translation>
        </message>
        <message>
            <source>Nothing was imported; the settings are as they were.</source>
            <translation>未导入任何内容；设置保持不变。</translation>
        </message>
        <message>
            <source>The default settings take effect at the next start of the program. Until then, no other change of the settings is saved.</source>
            <translation>默认设置将在程序下次启动时生效。在此之前，对设置的其他更改都不会被保存。</translation>
        </message>
        <message>
            <source>The imported settings take effect at the next start of the program. Until then, no other change of the settings is saved.</source>
            <translation>导入的设置将在程序下次启动时生效。在此之前，对设置的其他更改都不会被保存。</translation>
        </message>
        <message>
            <source>Nothing was saved. The restored or imported settings take effect at the next start of the program, and until then no other change of the settings is saved.</source>
            <translation>未保存任何内容。恢复或导入的设置将在程序下次启动时生效，在此之前，对设置的其他更改都不会被保存。</translation>
        </message>
        <message>
            <source>Nothing was exported.</source>
            <translation>未导出任何内容。</translation>
        </message>
    </context>
    <context>
        <name>ControlDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>UPS Control</source>
            <translation>UPS控制</translation>
        </message>
        <message>
            <source>Battery Test 10 Seconds</source>
            <translation>电池测试10秒</translation>
        </message>
        <message>
            <source>Battery Low Voltage Test</source>
            <translation>电池低电压测试</translation>
        </message>
        <message>
            <source>Switch Buzzer</source>
            <translation>切换蜂鸣器</translation>
        </message>
        <message>
            <source>Cancel Test</source>
            <translation>取消测试</translation>
        </message>
        <message>
            <source>Cancel Shutdown</source>
            <translation>取消关机</translation>
        </message>
        <message>
            <source>Battery Test</source>
            <translation>电池测试</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>关闭操作系统和UPS</translation>
        </message>
        <message>
            <source>(1-99) Minute(s)</source>
            <translation>(1-99) 分钟</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Battery test 10 seconds ?</source>
            <translation>电池测试10秒？</translation>
        </message>
        <message>
            <source>Battery low voltage test ?</source>
            <translation>电池低电压测试？</translation>
        </message>
        <message>
            <source>Switch buzzer?</source>
            <translation>切换蜂鸣器？</translation>
        </message>
        <message>
            <source>Cancel test ?</source>
            <translation>取消测试？</translation>
        </message>
        <message>
            <source>Cancel shutdown ?</source>
            <translation>取消关机？</translation>
        </message>
        <message>
            <source>Battery test</source>
            <translation>电池测试</translation>
        </message>
        <message>
            <source>minutes</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS ?</source>
            <translation>关闭操作系统和UPS？</translation>
        </message>
    </context>
    <context>
        <name>OFFSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Shutdown Parameters</source>
            <translation>关机参数</translation>
        </message>
        <message>
            <source>Shutdown Operation System</source>
            <translation>关闭操作系统</translation>
        </message>
        <message>
            <source>Battery Low Time:</source>
            <translation>电池低电时间：</translation>
        </message>
        <message>
            <source>Min</source>
            <translation>分钟</translation>
        </message>
        <message>
            <source>Utility Fail Time:</source>
            <translation>市电故障时间：</translation>
        </message>
        <message>
            <source>Shutdown UPS Output</source>
            <translation>关闭UPS输出</translation>
        </message>
        <message>
            <source>Shutdown UPS Delay Time:</source>
            <translation>UPS关机延迟时间：</translation>
        </message>
        <message>
            <source>Additional Parameters</source>
            <translation>附加参数</translation>
        </message>
        <message>
            <source>Select Path to Save All Open Documents</source>
            <translation>选择保存所有打开文档的路径</translation>
        </message>
        <message>
            <source>Browse</source>
            <translation>浏览</translation>
        </message>
        <message>
            <source>Execute External Program</source>
            <translation>执行外部程序</translation>
        </message>
        <message>
            <source>Max Running Time:</source>
            <translation>最长运行时间：</translation>
        </message>
        <message>
            <source>Select the path to save</source>
            <translation>选择保存路径</translation>
        </message>
        <message>
            <source>Open</source>
            <translation>打开</translation>
        </message>
        <message>
            <source>Runs: %1</source>
            <translation>将运行：%1</translation>
        </message>
        <message>
            <source>The path contains a blank: put it in quotes to run it as one program.</source>
            <translation>路径含有空格：请加上引号，才能作为一个程序运行。</translation>
        </message>
    </context>
    <context>
        <name>CloseDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>The Last Shutdown Time:</source>
            <translation>上次关机时间：</translation>
        </message>
        <message>
            <source>The Last Number(s) of Closed File:</source>
            <translation>上次关闭的文件数：</translation>
        </message>
        <message>
            <source>The Last Number(s) of Saved File:</source>
            <translation>上次保存的文件数：</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
    </context>
    <context>
        <name>NextSheduleDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Time schedule</source>
            <translation>定时计划</translation>
        </message>
        <message>
            <source>Special schedule</source>
            <translation>特殊计划</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Next Time Shutdown:</source>
            <translation>下次关机时间：</translation>
        </message>
        <message>
            <source>Next Time Startup:</source>
            <translation>下次开机时间：</translation>
        </message>
        <message>
            <source>Next Time Selftest:</source>
            <translation>下次自检时间：</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Time of shutdown</source>
            <translation>关机时间</translation>
        </message>
        <message>
            <source>Time of startup</source>
            <translation>开机时间</translation>
        </message>
        <message>
            <source>Sun.</source>
            <translation>周日</translation>
        </message>
        <message>
            <source>Mon.</source>
            <translation>周一</translation>
        </message>
        <message>
            <source>Tues.</source>
            <translation>周二</translation>
        </message>
        <message>
            <source>Wed.</source>
            <translation>周三</translation>
        </message>
        <message>
            <source>Thur.</source>
            <translation>周四</translation>
        </message>
        <message>
            <source>Fri.</source>
            <translation>周五</translation>
        </message>
        <message>
            <source>Sat.</source>
            <translation>周六</translation>
        </message>
        <message>
            <source>&lt;&lt;Start up UPS &gt;&gt;</source>
            <translation>&lt;&lt;开启UPS &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Shut down UPS &gt;&gt;</source>
            <translation>&lt;&lt;已关闭UPS &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Shutdown UPS &gt;&gt;</source>
            <translation>&lt;&lt;关闭UPS &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;Low test &gt;&gt;</source>
            <translation>&lt;&lt;低电压测试 &gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest 10s&gt;&gt; </source>
            <translation>&lt;&lt;UPS自检10秒&gt;&gt; </translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest 10s&gt;&gt;</source>
            <translation>&lt;&lt;UPS自检10秒&gt;&gt;</translation>
        </message>
        <message>
            <source>&lt;&lt;UPS selftest </source>
            <translation>&lt;&lt;UPS自检 </translation>
        </message>
        <message>
            <source>minute(s)&gt;&gt; </source>
            <translation>分钟&gt;&gt; </translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every week</source>
            <translation>每周</translation>
        </message>
        <message>
            <source>Every month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>The schedule could not be stored, so nothing of it was changed: %1</source>
            <translation>无法保存计划，因此计划未作任何更改：%1</translation>
        </message>
    </context>
    <context>
        <name>TastSchelDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Task Date:</source>
            <translation>任务日期：</translation>
        </message>
        <message>
            <source>Frequency</source>
            <translation>频率</translation>
        </message>
        <message>
            <source>Once</source>
            <translation>一次</translation>
        </message>
        <message>
            <source>Every Day</source>
            <translation>每天</translation>
        </message>
        <message>
            <source>Every Week</source>
            <translation>每周</translation>
        </message>
        <message>
            <source>Every Month</source>
            <translation>每月</translation>
        </message>
        <message>
            <source>Task</source>
            <translation>任务</translation>
        </message>
        <message>
            <source>Startup UPS</source>
            <translation>开启UPS</translation>
        </message>
        <message>
            <source>Shutdown OS and UPS</source>
            <translation>关闭操作系统和UPS</translation>
        </message>
        <message>
            <source>Battery Low Voltage Test</source>
            <translation>电池低电压测试</translation>
        </message>
        <message>
            <source>Battery Test 10 Seconds</source>
            <translation>电池测试10秒</translation>
        </message>
        <message>
            <source>Battery Test</source>
            <translation>电池测试</translation>
        </message>
        <message>
            <source>(1-99) Minute(s)</source>
            <translation>(1-99) 分钟</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Tast management</source>
            <translation>任务管理</translation>
        </message>
    </context>
    <context>
        <name>TimeDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Clear</source>
            <translation>清除</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Time Setting</source>
            <translation>时间设置</translation>
        </message>
    </context>
    <context>
        <name>SMSDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>SMS Communication</source>
            <translation>短信通信</translation>
        </message>
        <message>
            <source>label:</source>
            <translation>标签:</translation>
        </message>
        <message>
            <source>Communication Status</source>
            <translation>通信状态</translation>
        </message>
        <message>
            <source>Module Type</source>
            <translation>模块型号</translation>
        </message>
        <message>
            <source>Operators</source>
            <translation>运营商</translation>
        </message>
        <message>
            <source>Module Manufacturers</source>
            <translation>模块制造商</translation>
        </message>
        <message>
            <source>The Signal Quality</source>
            <translation>信号质量</translation>
        </message>
        <message>
            <source>Software Version</source>
            <translation>软件版本</translation>
        </message>
        <message>
            <source>Short Message Center Address</source>
            <translation>短信中心号码</translation>
        </message>
        <message>
            <source>Serial port close</source>
            <translation>串口关闭</translation>
        </message>
        <message>
            <source>Serial port open failure</source>
            <translation>串口打开失败</translation>
        </message>
        <message>
            <source>Modem connection failure</source>
            <translation>调制解调器连接失败</translation>
        </message>
        <message>
            <source>Communication OK</source>
            <translation>通信正常</translation>
        </message>
        <message>
            <source>Unknown</source>
            <translation>未知</translation>
        </message>
    </context>
    <context>
        <name>SMSSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>SMS-enabled</source>
            <translation>启用短信</translation>
        </message>
        <message>
            <source>SMS Setting</source>
            <translation>短信设置</translation>
        </message>
        <message>
            <source>Communication Port:</source>
            <translation>通信端口:</translation>
        </message>
        <message>
            <source>Modem Type:</source>
            <translation>调制解调器类型:</translation>
        </message>
        <message>
            <source>Phone No</source>
            <translation>电话号码</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Modify</source>
            <translation>修改</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Events Setting</source>
            <translation>事件设置</translation>
        </message>
        <message>
            <source>Test Phone No.:</source>
            <translation>测试电话号码:</translation>
        </message>
        <message>
            <source>Send</source>
            <translation>发送</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Please input the test phone NO.!</source>
            <translation>请输入测试电话号码!</translation>
        </message>
        <message>
            <source>The SMS communication port and the UPS communication port can't be same !</source>
            <translation>短信通信端口与UPS通信端口不能相同!</translation>
        </message>
        <message>
            <source>The SMS settings could not be saved, so no test SMS is sent.</source>
            <translation>短信设置无法保存,因此未发送测试短信。</translation>
        </message>
        <message>
            <source>Add Phone Number</source>
            <translation>添加电话号码</translation>
        </message>
        <message>
            <source>Modify Phone Number</source>
            <translation>修改电话号码</translation>
        </message>
        <message>
            <source>SMS alarms are off, so no test SMS is sent.</source>
            <translation>短信报警已关闭，因此不发送测试短信。</translation>
        </message>
        <message>
            <source>No event is ticked under "Events Setting": only notices (communication, commands,
schedules) will be sent, not a mains failure or a low battery.</source>
            <translation>“事件设置”中未勾选任何事件：只会发送通知（通信、命令、计划），
不会发送市电故障或电池电压低。</translation>
        </message>
    </context>
    <context>
        <name>SmsPhoneDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Phone No:</source>
            <translation>电话号码:</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Please input the phone number!</source>
            <translation>请输入电话号码!</translation>
        </message>
    </context>
    <context>
        <name>EventSetDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Select all</source>
            <translation>全选</translation>
        </message>
        <message>
            <source>Cancel all</source>
            <translation>全部取消</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Event Setting</source>
            <translation>事件设置</translation>
        </message>
    </context>
    <context>
        <name>EmailDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Email-enabled</source>
            <translation>启用邮件</translation>
        </message>
        <message>
            <source>Sender Set</source>
            <translation>发件人设置</translation>
        </message>
        <message>
            <source>Sender Display Name:</source>
            <translation>发件人显示名称:</translation>
        </message>
        <message>
            <source>Sender Email Address:</source>
            <translation>发件人邮箱地址:</translation>
        </message>
        <message>
            <source>SMTP Server Address:</source>
            <translation>SMTP服务器地址:</translation>
        </message>
        <message>
            <source>SMTP Server Port:</source>
            <translation>SMTP服务器端口:</translation>
        </message>
        <message>
            <source>Server Requires Password Authentication</source>
            <translation>服务器需要密码验证</translation>
        </message>
        <message>
            <source>Settings</source>
            <translation>设置</translation>
        </message>
        <message>
            <source>Test</source>
            <translation>测试</translation>
        </message>
        <message>
            <source>Email Address</source>
            <translation>邮箱地址</translation>
        </message>
        <message>
            <source>Add</source>
            <translation>添加</translation>
        </message>
        <message>
            <source>Modify</source>
            <translation>修改</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Events Setting</source>
            <translation>事件设置</translation>
        </message>
        <message>
            <source>Sending Daily Data Report Time(HH:MM:SS)</source>
            <translation>每日数据报告发送时间(时:分:秒)</translation>
        </message>
        <message>
            <source>Sending Monthly Event Report Date</source>
            <translation>每月事件报告发送日期</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The form of email user is error !</source>
            <translation>邮箱地址格式错误!</translation>
        </message>
        <message>
            <source>The "Sender Set" tab can't be empty!</source>
            <translation>"发件人设置"栏不能为空!</translation>
        </message>
        <message>
            <source>The e-mail settings could not be saved, so no test mail is sent.</source>
            <translation>邮件设置无法保存,因此未发送测试邮件。</translation>
        </message>
        <message>
            <source>Login Information</source>
            <translation>登录信息</translation>
        </message>
        <message>
            <source>Add Email Address</source>
            <translation>添加邮箱地址</translation>
        </message>
        <message>
            <source>Modify Email Address</source>
            <translation>修改邮箱地址</translation>
        </message>
        <message>
            <source>E-mail alarms are off, so no test mail is sent.</source>
            <translation>邮件报警已关闭，因此不发送测试邮件。</translation>
        </message>
        <message>
            <source>No event is ticked under "Events Setting": only notices (communication, commands,
schedules) will be sent, not a mains failure or a low battery.</source>
            <translation>“事件设置”中未勾选任何事件：只会发送通知（通信、命令、计划），
不会发送市电故障或电池电压低。</translation>
        </message>
    </context>
    <context>
        <name>EmailUserDlg</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Address:</source>
            <translation>地址:</translation>
        </message>
        <message>
            <source>Ok</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The form of address is error !</source>
            <translation>地址格式错误!</translation>
        </message>
    </context>
    <context>
        <name>authDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Login Information</source>
            <translation>登录信息</translation>
        </message>
        <message>
            <source>Account Name:</source>
            <translation>账户名:</translation>
        </message>
        <message>
            <source>Password:</source>
            <translation>密码:</translation>
        </message>
        <message>
            <source>Use a Secure Password Authentication</source>
            <translation>使用安全密码验证</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>The content can't be empty,the length is not more than 100.</source>
            <translation>内容不能为空,长度不超过100。</translation>
        </message>
        <message>
            <source>The content can't be empty,the length is not more than 32.</source>
            <translation>内容不能为空,长度不超过32。</translation>
        </message>
    </context>
    <context>
        <name>TphAnalogDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>选择日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>文件打开失败</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/时间</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期时间</translation>
        </message>
        <message>
            <source>InputVoltR</source>
            <translation>输入电压R</translation>
        </message>
        <message>
            <source>InputVoltS</source>
            <translation>输入电压S</translation>
        </message>
        <message>
            <source>InputVoltT</source>
            <translation>输入电压T</translation>
        </message>
        <message>
            <source>BypassVoltR</source>
            <translation>旁路电压R</translation>
        </message>
        <message>
            <source>BypassVoltS</source>
            <translation>旁路电压S</translation>
        </message>
        <message>
            <source>BypassVoltT</source>
            <translation>旁路电压T</translation>
        </message>
        <message>
            <source>OutputVoltR</source>
            <translation>输出电压R</translation>
        </message>
        <message>
            <source>OutputVoltS</source>
            <translation>输出电压S</translation>
        </message>
        <message>
            <source>OutputVoltT</source>
            <translation>输出电压T</translation>
        </message>
        <message>
            <source>LoadR</source>
            <translation>负载R</translation>
        </message>
        <message>
            <source>LoadS</source>
            <translation>负载S</translation>
        </message>
        <message>
            <source>LoadT</source>
            <translation>负载T</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>电池电压</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>电池容量</translation>
        </message>
        <message>
            <source>BatRemainTime</source>
            <translation>电池剩余时间</translation>
        </message>
        <message>
            <source>BatDisChargeCur</source>
            <translation>电池放电电流</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>BypassFreq</source>
            <translation>旁路频率</translation>
        </message>
        <message>
            <source>OutputFreq</source>
            <translation>输出频率</translation>
        </message>
    </context>
    <context>
        <name>SphAnalogDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>选择日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>文件打开失败</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/时间</translation>
        </message>
        <message>
            <source>Save as</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期时间</translation>
        </message>
        <message>
            <source>InputVolt</source>
            <translation>输入电压</translation>
        </message>
        <message>
            <source>InputUnnormalVolt</source>
            <translation>输入异常电压</translation>
        </message>
        <message>
            <source>OutputVolt</source>
            <translation>输出电压</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>负载</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>电池电压</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>电池容量</translation>
        </message>
        <message>
            <source>BatRemainingtime</source>
            <translation>电池剩余时间</translation>
        </message>
    </context>
    <context>
        <name>SpheventDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>选择日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>文件打开失败</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/时间</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期时间</translation>
        </message>
        <message>
            <source>Event description</source>
            <translation>事件描述</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>事件</translation>
        </message>
    </context>
    <context>
        <name>SPhSMSDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Select Date:</source>
            <translation>选择日期:</translation>
        </message>
        <message>
            <source>Clear </source>
            <translation>清除 </translation>
        </message>
        <message>
            <source>Print</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>文件打开失败</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/时间</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>Datetime</source>
            <translation>日期时间</translation>
        </message>
        <message>
            <source>User</source>
            <translation>用户</translation>
        </message>
        <message>
            <source>Event description</source>
            <translation>事件描述</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>事件</translation>
        </message>
    </context>
    <context>
        <name>LogViewerDialog</name>
        <message>
            <source>The file is damaged; unreadable rows are not shown.</source>
            <translation>文件已损坏：无法读取的记录未显示。</translation>
        </message>
    </context>
    <context>
        <name>TableWidget</name>
        <message>
            <source>Current page:</source>
            <translation>当前页:</translation>
        </message>
        <message>
            <source>All pages:0</source>
            <translation>总页数:0</translation>
        </message>
        <message>
            <source>Total:</source>
            <translation>共</translation>
        </message>
        <message>
            <source>pages</source>
            <translation>页</translation>
        </message>
        <message>
            <source>%1</source>
            <translation>%1</translation>
        </message>
    </context>
    <context>
        <name>clearDialog</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
        <message>
            <source>Delete</source>
            <translation>删除</translation>
        </message>
        <message>
            <source>Records?</source>
            <translation>的记录?</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Cancel</source>
            <translation>取消</translation>
        </message>
        <message>
            <source>One Month Ago</source>
            <translation>一个月前</translation>
        </message>
        <message>
            <source>Three Month Ago</source>
            <translation>三个月前</translation>
        </message>
        <message>
            <source>Six Month Ago</source>
            <translation>六个月前</translation>
        </message>
        <message>
            <source>One Year Ago</source>
            <translation>一年前</translation>
        </message>
        <message>
            <source>All</source>
            <translation>全部</translation>
        </message>
        <message>
            <source>Are you sure to delete one month ago record?</source>
            <translation>确定删除一个月前的记录吗?</translation>
        </message>
        <message>
            <source>Are you sure to delete three month ago record?</source>
            <translation>确定删除三个月前的记录吗?</translation>
        </message>
        <message>
            <source>Are you sure to delete six month ago record?</source>
            <translation>确定删除六个月前的记录吗?</translation>
        </message>
        <message>
            <source>Are you sure to delete one year ago record?</source>
            <translation>确定删除一年前的记录吗?</translation>
        </message>
        <message>
            <source>Are you sure to delete all record?</source>
            <translation>确定删除全部记录吗?</translation>
        </message>
    </context>
    <context>
        <name>QDebugForm</name>
        <message>
            <source>Form</source>
            <translation>窗体</translation>
        </message>
        <message>
            <source>Play Mode:</source>
            <translation>播放模式:</translation>
        </message>
        <message>
            <source>Manual</source>
            <translation>手动</translation>
        </message>
        <message>
            <source>Automatic</source>
            <translation>自动</translation>
        </message>
        <message>
            <source>Select Type:</source>
            <translation>选择类型:</translation>
        </message>
        <message>
            <source>Refresh</source>
            <translation>刷新</translation>
        </message>
        <message>
            <source>Print</source>
            <translation>打印</translation>
        </message>
        <message>
            <source>Save As</source>
            <translation>另存为</translation>
        </message>
        <message>
            <source>OK</source>
            <translation>确定</translation>
        </message>
        <message>
            <source>Date/Time</source>
            <translation>日期/时间</translation>
        </message>
        <message>
            <source>State</source>
            <translation>状态</translation>
        </message>
        <message>
            <source>Command</source>
            <translation>命令</translation>
        </message>
        <message>
            <source>Note</source>
            <translation>备注</translation>
        </message>
        <message>
            <source>file open failed</source>
            <translation>文件打开失败</translation>
        </message>
    </context>
    <context>
        <name>DASDialog</name>
        <message>
            <source>Dialog</source>
            <translation>对话框</translation>
        </message>
        <message>
            <source>Tab 1</source>
            <translation>标签 1</translation>
        </message>
        <message>
            <source>Tab 2</source>
            <translation>标签 2</translation>
        </message>
        <message>
            <source>Event Log</source>
            <translation>事件日志</translation>
        </message>
        <message>
            <source>Data Log</source>
            <translation>数据日志</translation>
        </message>
        <message>
            <source>SMS Log</source>
            <translation>短信日志</translation>
        </message>
        <message>
            <source>Debug Log</source>
            <translation>调试日志</translation>
        </message>
    </context>
    <context>
        <name>Smtp</name>
        <message>
            <source>Date/Time</source>
            <translation>日期/时间</translation>
        </message>
        <message>
            <source>InputVolt</source>
            <translation>输入电压</translation>
        </message>
        <message>
            <source>InputUnnormalVolt</source>
            <translation>输入异常电压</translation>
        </message>
        <message>
            <source>OutputVolt</source>
            <translation>输出电压</translation>
        </message>
        <message>
            <source>Load</source>
            <translation>负载</translation>
        </message>
        <message>
            <source>InputFreq</source>
            <translation>输入频率</translation>
        </message>
        <message>
            <source>BatteryVolt</source>
            <translation>电池电压</translation>
        </message>
        <message>
            <source>Temperature</source>
            <translation>温度</translation>
        </message>
        <message>
            <source>BatteryCapacity</source>
            <translation>电池容量</translation>
        </message>
        <message>
            <source>BatRemainingtime</source>
            <translation>电池剩余时间</translation>
        </message>
        <message>
            <source>InputVoltR</source>
            <translation>R相输入电压</translation>
        </message>
        <message>
            <source>InputVoltS</source>
            <translation>S相输入电压</translation>
        </message>
        <message>
            <source>InputVoltT</source>
            <translation>T相输入电压</translation>
        </message>
        <message>
            <source>BypassVoltR</source>
            <translation>R相旁路电压</translation>
        </message>
        <message>
            <source>BypassVoltS</source>
            <translation>S相旁路电压</translation>
        </message>
        <message>
            <source>BypassVoltT</source>
            <translation>T相旁路电压</translation>
        </message>
        <message>
            <source>OutputVoltR</source>
            <translation>R相输出电压</translation>
        </message>
        <message>
            <source>OutputVoltS</source>
            <translation>S相输出电压</translation>
        </message>
        <message>
            <source>OutputVoltT</source>
            <translation>T相输出电压</translation>
        </message>
        <message>
            <source>LoadR</source>
            <translation>R相负载</translation>
        </message>
        <message>
            <source>LoadS</source>
            <translation>S相负载</translation>
        </message>
        <message>
            <source>LoadT</source>
            <translation>T相负载</translation>
        </message>
        <message>
            <source>BatRemainTime</source>
            <translation>电池剩余时间</translation>
        </message>
        <message>
            <source>BatDisChargeCur</source>
            <translation>电池放电电流</translation>
        </message>
        <message>
            <source>BypassFreq</source>
            <translation>旁路频率</translation>
        </message>
        <message>
            <source>OutputFreq</source>
            <translation>输出频率</translation>
        </message>
        <message>
            <source>Event</source>
            <translation>事件</translation>
        </message>
    </context>
    <context>
        <name>email</name>
        <message>
            <source>UPS Report</source>
            <translation>UPS 报告</translation>
        </message>
        <message>
            <source>Time:</source>
            <translation>时间：</translation>
        </message>
        <message>
            <source>Log Event:</source>
            <translation>事件记录：</translation>
        </message>
        <message>
            <source>The mail server %1 offers no encryption (STARTTLS), so the password was not sent and the mail was not sent. Tick "Use a Secure Password Authentication" and give the server's TLS port (often 465), or untick "Server Requires Password Authentication" if the server takes mail without a login.</source>
            <translation>邮件服务器 %1 不提供加密（STARTTLS），因此密码未发送，邮件也未发送。请勾选“使用安全密码验证”并填写服务器的 TLS 端口（通常为 465），或者在服务器无需登录即可收信时取消勾选“服务器需要密码验证”。</translation>
        </message>
        <message>
            <source>The test mail was sent to %1.</source>
            <translation>测试邮件已发送至 %1。</translation>
        </message>
        <message>
            <source>The test mail could not be sent to %1: %2</source>
            <translation>测试邮件无法发送至 %1：%2</translation>
        </message>
    </context>
    <context>
        <name>sms_thread</name>
        <message>
            <source>The test SMS was sent to %1.</source>
            <translation>测试短信已发送至 %1。</translation>
        </message>
        <message>
            <source>The test SMS to %1 was not sent: %2</source>
            <translation>发往 %1 的测试短信未发送：%2</translation>
        </message>
        <message>
            <source>The test SMS to %1 was not sent: the modem did not take it.</source>
            <translation>发往 %1 的测试短信未发送：调制解调器未接受。</translation>
        </message>
        <message>
            <source>the modem is not ready (its port cannot be opened or it does not answer).</source>
            <translation>调制解调器未就绪（端口无法打开或无应答）。</translation>
        </message>
        <message>
            <source>the modem was not ready in time.</source>
            <translation>调制解调器未能及时就绪。</translation>
        </message>
        <message>
            <source>SMS alarms were switched off.</source>
            <translation>短信报警已关闭。</translation>
        </message>
        <message>
            <source>the program is closing.</source>
            <translation>程序正在关闭。</translation>
        </message>
    </context>
    <context>
        <name>NotifyNotices</name>
        <message>
            <source>Tip</source>
            <translation>提示</translation>
        </message>
    </context>
    <context>
        <name>SettingsFiles</name>
        <message>
            <source>missing</source>
            <translation>不存在</translation>
        </message>
        <message>
            <source>a file</source>
            <translation>文件</translation>
        </message>
        <message>
            <source>a folder</source>
            <translation>文件夹</translation>
        </message>
        <message>
            <source>a FIFO</source>
            <translation>FIFO（命名管道）</translation>
        </message>
        <message>
            <source>a device</source>
            <translation>设备文件</translation>
        </message>
        <message>
            <source>a socket</source>
            <translation>套接字</translation>
        </message>
        <message>
            <source>a symbolic link to nothing</source>
            <translation>指向不存在目标的符号链接</translation>
        </message>
        <message>
            <source>not a regular file</source>
            <translation>不是普通文件</translation>
        </message>
        <message>
            <source>%1 is %2, not a regular file. The program reads no settings from it and stores none in it; remove it or put the settings file back in its place.</source>
            <translation>%1 是%2，而不是普通文件。程序不会从中读取设置，也不会向其中保存设置；请删除它，或将设置文件放回原处。</translation>
        </message>
        <message>
            <source>no space left on the device</source>
            <translation>设备上没有剩余空间</translation>
        </message>
        <message>
            <source>the file grew beyond the size this process may write</source>
            <translation>文件超出了此进程允许写入的大小</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was cut off before it was complete; the files were left as they were before it.</source>
            <translation>设置文件（%1）的一次更改在完成前被中断；这些文件保持更改前的状态。</translation>
        </message>
        <message>
            <source>its content is not in the settings format</source>
            <translation>其内容不是设置文件格式</translation>
        </message>
        <message>
            <source>the file could not be written</source>
            <translation>无法写入该文件</translation>
        </message>
        <message>
            <source>the file did not read back as it was written</source>
            <translation>读回的文件内容与写入的不一致</translation>
        </message>
        <message>
            <source>restored or imported settings wait for the next start</source>
            <translation>已恢复或导入的设置将在下次启动时生效</translation>
        </message>
        <message>
            <source>An earlier version of the program was stopped while it replaced settings files; %1 came back from the copies it had kept.</source>
            <translation>程序的早期版本在替换设置文件时被中止；%1 已从它保留的副本中恢复。</translation>
        </message>
        <message>
            <source>the settings folder could not be locked against other writers (%1)</source>
            <translation>设置文件夹无法锁定以防其他写入者（%1）</translation>
        </message>
        <message>
            <source>The settings folder %1 cannot be locked against other writers (%2), so no settings can be saved in it: the settings files are as they were, and the program goes on with the settings it had. Keep the application folder on a file system with lock support, such as a local disk.</source>
            <translation>设置文件夹 %1 无法锁定以防其他写入者（%2），因此无法在其中保存任何设置：设置文件保持原样，程序继续使用原有的设置。请将应用程序文件夹放在支持文件锁的文件系统上，例如本地磁盘。</translation>
        </message>
        <message>
            <source>%1 is a symbolic link. The program replaces and removes settings files only in the settings folder itself, never through a link; put the file itself in the link's place.</source>
            <translation>%1 是一个符号链接。程序只在设置文件夹本身中替换和删除设置文件，从不通过链接进行；请把文件本身放在该链接的位置。</translation>
        </message>
        <message>
            <source>the new copy of %1 was %2</source>
            <translation>为 %1 写入的新副本是%2</translation>
        </message>
        <message>
            <source>the new copy of %1 was cut short (%2 of %3 bytes)</source>
            <translation>%1 的新副本不完整（%3 字节中只有 %2 字节）</translation>
        </message>
        <message>
            <source>the new copy of %1 was missing</source>
            <translation>为 %1 写入的新副本不存在</translation>
        </message>
        <message>
            <source>the size of the new copy of %1 was never recorded</source>
            <translation>%1 的新副本的大小从未记录</translation>
        </message>
        <message>
            <source>the size of the old copy of %1 was never recorded</source>
            <translation>%1 的旧副本的大小从未记录</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was not finished because %2; the files were left as they were before it.</source>
            <translation>设置文件（%1）的一次更改未完成，因为%2；这些文件保持更改前的状态。</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) was not finished because %2; the files were put back as they were before it except %3, whose old copy was damaged too.</source>
            <translation>设置文件（%1）的一次更改未完成，因为%2；这些文件已恢复为更改前的状态，但 %3 除外，其旧副本也已损坏。</translation>
        </message>
        <message>
            <source>A change of the settings files (%1) that had failed was cut off while it put the old files back; %2 could not be put back, its old copy was damaged.</source>
            <translation>设置文件（%1）的一次失败的更改在恢复旧文件时被中断；%2 无法恢复，其旧副本已损坏。</translation>
        </message>
    </context>
    <context>
        <name>BatteryLink</name>
        <message>
            <source>The learnt battery quality (%1 %) and consumed capacity (%2 ampere-minutes) were not saved; they go with the next save: %3</source>
            <translation>学到的电池质量（%1 %）和已消耗容量（%2 安培分钟）未能保存；它们将随下一次保存一起写入：%3</translation>
        </message>
        <message>
            <source>The learnt battery quality (%1 %) was not saved; it goes with the next save: %2</source>
            <translation>学到的电池质量（%1 %）未能保存；它将随下一次保存一起写入：%2</translation>
        </message>
    </context>
    <context>
        <name>PortList</name>
        <message>
            <source>None</source>
            <translation>无</translation>
        </message>
    </context>
    <context>
        <!-- Qt's file choosers name a file's type in this context, which Qt's own catalogues leave out -->
        <name>QAbstractFileIconProvider</name>
        <message>
            <source>Drive</source>
            <translation>驱动器</translation>
        </message>
        <message>
            <source>File</source>
            <translation>文件</translation>
        </message>
        <message>
            <source>Folder</source>
            <translation>文件夹</translation>
        </message>
        <message>
            <source>Shortcut</source>
            <translation>快捷方式</translation>
        </message>
        <message>
            <source>%1 File</source>
            <translation>%1 文件</translation>
        </message>
    </context>
</TS>
